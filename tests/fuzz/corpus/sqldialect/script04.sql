Drop table WordMini;
Create table WordMini(
  ID AUTOINC,
  DanCi WideString(200),
  YinBiao STRING(100),
  CiXing STRING(50),
  CiYi STRING(200),
  Lesson STRING(50),
  SoundCode STRING(50)
  );
select * from WordMini;
