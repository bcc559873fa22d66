# The store address setting: checked here, then written into the program as bytes, so that no
# value can turn into compiler arguments or code.
#
# As a script it checks one value and fails on a bad one:
#   cmake -DstoreAddress=VALUE -P cmake/StoreAddress.cmake

# An absolute http or https address: a host, an optional port and path, only the characters an
# address may hold as they are (no spaces, control characters, quotes or backslashes). A ';' is
# refused too: CMake splits values at it, so such a setting would not stay one value in the build.
function(nebulark_check_store_address value)
  set(host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")
  set(rest "[A-Za-z0-9._~:/?#@!$&'()*+,=%-]")
  if(NOT value MATCHES "^https?://${host}(:[0-9]+)?(/${rest}*)?$")
    message(FATAL_ERROR "storeAddress must be an absolute http:// or https:// address made of the characters "
                        "a web address holds, with no spaces, quotes, backslashes or ';': got [${value}]")
  endif()
endfunction()

# Writes OUTPUT, a C++ source defining the address as an array of its bytes.
function(nebulark_write_store_address value output)
  nebulark_check_store_address("${value}")
  string(HEX "${value}" hex)
  string(REGEX REPLACE "(..)" "'\\\\x\\1', " bytes "${hex}")
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT [[
// Made by the build from the storeAddress setting.
#include "game/store_address.h"

const char storeAddressSetting[] = {@bytes@'\0'};
]])
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  nebulark_check_store_address("${storeAddress}")
endif()
