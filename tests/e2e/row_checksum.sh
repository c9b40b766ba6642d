# Sourced by the end-to-end tests that plant rows in a save with the sqlite3 command: the checksum
# the game keeps beside each row (FNV-1a over each column's storage class and value, as the store
# computes it), so a planted row reads as one a citybus wrote, not as damage.
#   row_checksum KEY TYPE INTEGER_VALUE    prints the checksum for a text key, a text type and an
#                                          integer value

_fnv=0
_fnv_byte() { _fnv=$(((((_fnv ^ $1) * 16777619)) & 0xFFFFFFFF)); }
_fnv_number() {  # eight bytes, least significant first
  local v=$1 i
  for i in 0 1 2 3 4 5 6 7; do _fnv_byte $(((v >> (8 * i)) & 255)); done
}
_fnv_text() {  # storage class 3 (text), the length in bytes, the bytes
  local bytes b n=0
  bytes="$(printf '%s' "$1" | od -An -tu1 -v)"
  for b in $bytes; do n=$((n + 1)); done
  _fnv_number 3
  _fnv_number "$n"
  for b in $bytes; do _fnv_byte "$b"; done
}
row_checksum() {
  _fnv=2166136261
  _fnv_text "$1"
  _fnv_text "$2"
  _fnv_number 1  # storage class 1 (integer)
  _fnv_number "$3"
  echo $((_fnv >= 2147483648 ? _fnv - 4294967296 : _fnv))
}
