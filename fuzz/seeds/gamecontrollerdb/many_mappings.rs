# mappings
15000003000000aaaa0000bbbb000000007400,Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,
