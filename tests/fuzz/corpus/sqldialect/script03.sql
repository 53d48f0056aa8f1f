Drop table SoundTemp;
Create table SoundTemp(
  ID AUTOINC,
  DanCi WideString(300),
  CiYi STRING(100),
  SoundCode STRING(50)
  );
select * from SoundTemp;
