#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sound_synth/AudioBuffer.h"

namespace synth {

// 16-bit PCM RIFF/WAVE with the plain 44-byte header that every decoder reads.
class WavWriter {
public:
    static constexpr size_t HEADER_BYTES = 44;

    // Samples are clamped to [-1, 1] and rounded to the nearest 16-bit step.
    static std::vector<uint8_t> Encode(const AudioBuffer& buffer);

    // Writes through a temporary file and a rename, so a failed build never leaves half a file.
    // Returns false and fills `error` when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const AudioBuffer& buffer,
                      std::string& error);

    static int16_t ToPcm(float sample);
};

}  // namespace synth
