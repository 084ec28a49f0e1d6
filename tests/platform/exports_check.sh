#!/bin/sh
# exports_check.sh INSTALLED_LIB TEST_LIB
# The installed runtime exports its public API (platform::run_form, ...) and
# none of its insides (platform::detail); the build for the tests exports both,
# which shows that the check looks where the insides would be.
set -u
installed=$1
for_tests=$2
symbols() { nm -DC --defined-only "$1" | grep -E ' [TDBRVW] '; }
fail=0
if ! symbols "$installed" | grep -q 'platform::run_form('; then
  echo "FAIL: $installed does not export platform::run_form"; fail=1
fi
inside=$(symbols "$installed" | grep -c 'platform::detail::')
if [ "$inside" -ne 0 ]; then
  echo "FAIL: $installed exports $inside symbols of platform::detail, e.g.:"
  symbols "$installed" | grep 'platform::detail::' | head -n 5
  fail=1
fi
if ! symbols "$for_tests" | grep -q 'platform::detail::parse_layout('; then
  echo "FAIL: $for_tests does not export platform::detail::parse_layout"; fail=1
fi
[ "$fail" -eq 0 ] && echo "exports: $(symbols "$installed" | wc -l) symbols, all of the public API"
exit "$fail"
