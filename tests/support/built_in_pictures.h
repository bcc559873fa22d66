#pragma once
// Every built-in GIF and JPEG at each scale the build drew it at, for the tests that read them all.
#include <gtest/gtest.h>

#include <string>

#include "media/catalogue.h"
#include "media/names.h"

// Calls visit(spec, bytes) for each picture at each scale, with both in the test's trace, and
// returns how many it visited.
template <typename Visit>
int forEachBuiltInPicture(Visit&& visit) {
    int visited = 0;
    for (const media::ResourceSpec& spec : media::resourceSpecs()) {
        if (!media::isPicture(spec)) continue;
        const ui::Bitmap& bitmap = *media::sharedPicture(spec.name);
        for (int scale = 1; scale <= 3; ++scale) {
            const auto bytes = bitmap.encodedAt(scale);
            if (bytes.empty()) continue;
            SCOPED_TRACE(std::string(spec.name) + " at " + std::to_string(scale) + "x");
            visit(spec, bytes);
            ++visited;
        }
    }
    return visited;
}
