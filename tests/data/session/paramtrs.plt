 0 , 0 
 0 
 0 , 0 
".QRB"
 0 ,"You must K = Kalibrate your monitor"
 63 
 1 ,"LPT1:", 0 ,"Printer aspect calculated."
