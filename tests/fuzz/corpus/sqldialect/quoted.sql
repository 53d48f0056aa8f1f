Create table T (a STRING(10) DEFAULT 'STRING(5)', "CHAR" CHAR(1), [x y] WideString(3));
-- STRING(4) in a comment
/* AUTOINC */ drop table "Drop";