Drop table WordTemp;
Create table WordTemp(
  ID AUTOINC,
  DanCi WideString(300),
  YinBiao STRING(100),
  CiXing STRING(50),
  CiYi STRING(300),
  Lesson STRING(50),
  SoundCode STRING(50),
  GD_Flag CHAR(1)
  );
select * from WordTemp;
