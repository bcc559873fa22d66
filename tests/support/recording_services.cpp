/*
 * Names a wave by comparing its bytes, length included, with the catalogue's Wave resources in
 * turn; the first equal one wins.
 */
#include "support/recording_services.h"

#include <algorithm>

std::string RecordingServices::nameOf(std::span<const std::uint8_t> wave) {
    for (const auto& spec : media::resourceSpecs()) {
        if (spec.format != media::Format::Wave) continue;
        const auto bytes = media::resource(spec.name);
        if (std::equal(bytes.begin(), bytes.end(), wave.begin(), wave.end())) return std::string(spec.name);
    }
    return "?";
}
