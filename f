 #NIL
