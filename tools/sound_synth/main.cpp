// Renders every sound of the game into WAV files: sound_synth <output-dir> [--report]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "sound_synth/ClipAnalysis.h"
#include "sound_synth/ClipCatalog.h"
#include "sound_synth/WavWriter.h"

namespace {

void PrintReportRow(const synth::ClipInfo& clip, const synth::ClipStats& stats, size_t bytes)
{
    // printf needs zero-terminated text, which the temporary strings provide; they live until the
    // call returns. The ratio is scaled by 100 for the percent column.
    std::printf("| %-26s | %-28s | %6.3f s | %8zu | %6.1f | %6.1f | %6.2f%% |\n",
                std::string(clip.field).c_str(), std::string(clip.file).c_str(), stats.duration,
                bytes, stats.peakDb, stats.loudnessDb, stats.highBandRatio * 100.0);
}

}  // namespace

// Returns 2 for a missing argument, 1 when the folder or a clip cannot be written, and 0 on
// success. Errors go to stderr, so the table on stdout can be redirected on its own.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_synth <output-dir> [--report]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    // The flag counts only as the second argument; anything else there is ignored.
    const bool report = argc > 2 && std::string_view(argv[2]) == "--report";
    std::error_code code;
    // A folder that already exists is not an error, so repeated runs write into the same place.
    std::filesystem::create_directories(outDir, code);
    if (code) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", outDir.c_str(),
                     code.message().c_str());
        return 1;
    }
    if (report) {
        std::printf("| clip | file | duration | bytes | peak dBFS | loudness dB | above 8 kHz |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
    }
    const auto begin = std::chrono::steady_clock::now();
    size_t total = 0;
    for (const synth::ClipInfo& clip : synth::ClipCatalog::All()) {
        const synth::AudioBuffer buffer = synth::ClipCatalog::Render(clip);
        std::string error;
        if (!synth::WavWriter::Write(outDir / clip.file, buffer, error)) {
            std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
            // The first failure ends the run; clips written before it stay in the folder.
            return 1;
        }
        // Worked out rather than read back from disk: 44100 samples give 44 + 88200 = 88244 bytes.
        const size_t bytes = synth::WavWriter::HEADER_BYTES + buffer.samples.size() * 2;
        total += bytes;
        if (report) {
            PrintReportRow(clip, synth::ClipAnalysis::Measure(buffer), bytes);
        }
    }
    // The time covers rendering and writing, and with the report also the measuring.
    const auto elapsed = std::chrono::duration<double, std::milli>(
        std::chrono::steady_clock::now() - begin);
    std::printf("sound_synth: wrote %zu clips, %zu bytes, in %.0f ms\n",
                synth::ClipCatalog::All().size(), total, elapsed.count());
    return 0;
}
