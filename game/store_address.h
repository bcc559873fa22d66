#pragma once
// The web address the store button opens, as the build was configured (the storeAddress setting).
extern const char storeAddressSetting[];
