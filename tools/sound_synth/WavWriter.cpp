/*
 * Turns float samples into a complete WAV file. Write checks the format, has Encode build the
 * header and the samples in memory, saves the bytes under a temporary name and then renames that
 * file to the final path.
 */
#include "sound_synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace synth {

namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    // WAV numbers are stored low byte first; shifting makes this independent of the machine's own
    // byte order.
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
    }
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    // The array's fifth character is the terminating zero, which must not reach the file.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

int16_t WavWriter::ToPcm(float sample)
{
    // Clamping does not remove a NaN, and rounding one has no defined result, so non-finite
    // samples become silence.
    if (!std::isfinite(sample)) {
        return 0;
    }
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both sides symmetrical: 1 gives 32767, -1 gives -32767, and 0.5 gives
    // 16383.5, rounded to 16384.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<uint8_t> WavWriter::Encode(const AudioBuffer& buffer)
{
    const auto channels = static_cast<uint16_t>(buffer.channels);
    const auto rate = static_cast<uint32_t>(buffer.sampleRate);
    const uint16_t blockAlign = channels * 2;
    const auto dataBytes = static_cast<uint32_t>(buffer.Frames() * blockAlign);

    std::vector<uint8_t> out;
    out.reserve(HEADER_BYTES + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes, so 44 - 8 = 36 header bytes count: 88200 data bytes
    // give 88236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    const size_t count = buffer.Frames() * channels;
    for (size_t i = 0; i < count; ++i) {
        PutU16(out, static_cast<uint16_t>(ToPcm(buffer.samples[i])));
    }
    return out;
}

bool WavWriter::Write(const std::filesystem::path& path, const AudioBuffer& buffer,
                      std::string& error)
{
    if (buffer.channels <= 0 || buffer.sampleRate <= 0) {
        error = "invalid format for " + path.string();
        return false;
    }
    const std::vector<uint8_t> bytes = Encode(buffer);
    std::filesystem::path temp = path;
    // Appending to the full path keeps the temporary file in the target's folder, so the rename
    // only replaces a name there.
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out now, so that a full disk shows up in the check below. The
        // enclosing block closes the file before the rename.
        file.flush();
        if (!file) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temp, path, code);
    if (code) {
        error = "cannot rename " + temp.string() + ": " + code.message();
        // Reuses `code`, so the message has to be built before this call.
        std::filesystem::remove(temp, code);
        return false;
    }
    return true;
}

}  // namespace synth
