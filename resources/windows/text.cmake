# Turns a text file of the source tree into one for Windows readers: UTF-8 with a byte-order
# mark, so that every editor shows the Cyrillic, and CR LF line ends.
#   cmake -DINPUT=file -DOUTPUT=file -P text.cmake
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUTPUT}" "${bom}${text}")
