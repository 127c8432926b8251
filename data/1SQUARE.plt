"Data for TOLBERN0. ver 2.01","A program to plat a deed.", 0 , 0 
Originally opened 12-22-2026  10:00:00.
 0 , 0 , 0 , 0 
DataStructure: To, From, Direction, Distance, Data, NorthIncrement, EastInc, NorthSum, EastSum, Remark
"00","00", 0 , 0 
c0A t0F ë 0Calibration square
 0 , 0 , 0 , 0 
Beginning corner
"01","00", 90 , 100 
 c90A t100F ë 0
 0 , 100 , 0 , 100 
East side
"02","01", 180 , 100 
 c180A t100F ë 0
-100 , 0 ,-100 , 100 
South side
"03","02", 270 , 100 
 c270A t100F ë 0
 0 ,-100 ,-100 , 0 
West side
"00!","03", 0 , 100 
 c0A t100F ë 0
 100 , 0 , 0 , 0 
North side, back on the corner
