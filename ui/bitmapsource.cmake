# Writes the bytes of the file IN as the items of a C++ array initialiser
# into the file OUT, 16 to a line:
#     cmake -DIN=logo.ppm -DOUT=logobitmap.inc -P bitmapsource.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," items "${hex}")
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" items "${items}")
file(WRITE "${OUT}" "${items}\n")
