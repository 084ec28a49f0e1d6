#!/usr/bin/env bash
# The installed libraries export their public API alone, each symbol under the
# version node of this ABI: no instantiation of the standard library's
# templates (they would bind the callers to our copy of them), no insides
# (detail), nothing unversioned.
#   exports_test.sh SYMBOL_VERSION FORMRT CLIENT VISMARC_MODULE
set -u
version=$1 formrt=$2 client=$3 module=$4
fail=0
# mangled<TAB>version<TAB>demangled of each defined dynamic symbol; the
# version node's own absolute symbol left out.
symbols() {
  nm -D --defined-only --with-symbol-versions "$1" | awk '$2 != "A" {print $3}' |
    while IFS= read -r s; do
      printf '%s\t%s\t%s\n' "${s%%@*}" "${s##*@}" "$(c++filt -- "${s%%@*}")"
    done
}
check() {  # check LIBRARY NODE MUST_EXPORT...
  local lib=$1 node=$2
  shift 2
  local list count bad
  list=$(symbols "$lib")
  count=$(printf '%s\n' "$list" | grep -c .)
  [ "$count" -gt 0 ] || { echo "FAIL: $lib exports nothing"; fail=1; return; }
  # The standard library's own entities, whatever their template arguments:
  # std::, __gnu_cxx::, their type information, guards and local statics.
  bad=$(printf '%s\n' "$list" | grep -E '^_Z(Z|T[VIS]|GV)?N?K?(St|9__gnu_cxx|10__cxxabiv1)' | cut -f3 | head -n 5)
  [ -z "$bad" ] || { echo "FAIL: $lib exports the standard library's instantiations:"; echo "$bad"; fail=1; }
  bad=$(printf '%s\n' "$list" | cut -f1,3 | grep -E '[0-9](qt_)?detail' | cut -f2 | head -n 5)
  [ -z "$bad" ] || { echo "FAIL: $lib exports insides:"; echo "$bad"; fail=1; }
  bad=$(printf '%s\n' "$list" | awk -F'\t' -v n="$node" '$2 != n {print $3 " @ " $2}' | head -n 5)
  [ -z "$bad" ] || { echo "FAIL: $lib exports symbols outside $node:"; echo "$bad"; fail=1; }
  for name in "$@"; do
    printf '%s\n' "$list" | cut -f3 | grep -qF -- "$name" || { echo "FAIL: $lib does not export $name"; fail=1; }
  done
  echo "$(basename "$lib"): $count symbols, all $node"
}
check "$formrt" "FORMRT_$version" 'platform::run_form(' 'platform::Control::text'
check "$client" "VISMARC_$version" vismarc_pick_date vismarc_version 'vismarc::pick_date(' \
  'typeinfo for vismarc::Error'
check "$module" "VISMARC_$version" F-CALENDARIO F-MESES FormResources
exit "$fail"
