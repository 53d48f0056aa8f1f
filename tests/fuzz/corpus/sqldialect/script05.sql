Drop table WordTextTemp;
Create table WordTextTemp(
  ID AUTOINC,
  DanCi WideString(200),
  YinBiao STRING(100),
  CiXing STRING(50),
  CiYi STRING(200),
  JuZi WideString(300),
  JuYi WideString(300),
  Lesson STRING(50),
  SoundCode STRING(50)
  );
select * from WordTextTemp;
