Drop table TextTemp;
Create table TextTemp(
  ID AUTOINC,
  JuZi WideString(500),
  JuYi WideString(500),
  Lesson STRING(50),
  SoundCode STRING(50)
  );
select * from TextTemp;
