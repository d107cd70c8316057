/*
 * Supplies what a note is made of: a pitch from a note number, an envelope, a table of partials,
 * and a ToneSpec that bundles them for Track::AddTone.
 */
#include "sound_synth/Instruments.h"

#include <cmath>

namespace synth {

double Instruments::Midi(double note)
{
    // Each 12 notes double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, and fractional
    // notes give the pitches in between.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Envelope Instruments::Shape(double attack, double decay, double release, double length)
{
    return Envelope{attack, decay, release, length};
}

const std::vector<Partial>& Instruments::Bell()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each entry is ratio, gain, decayScale.
    static const std::vector<Partial> partials = {
        {1.0, 1.0, 1.0}, {2.0, 0.32, 0.55}, {3.01, 0.12, 0.35}, {4.17, 0.05, 0.25}};
    return partials;
}

const std::vector<Partial>& Instruments::Marimba()
{
    static const std::vector<Partial> partials = {{1.0, 1.0, 1.0}, {3.93, 0.2, 0.18}};
    return partials;
}

const std::vector<Partial>& Instruments::Soft()
{
    static const std::vector<Partial> partials = {
        {1.0, 1.0, 1.0}, {2.0, 0.18, 0.7}, {3.0, 0.09, 0.5}, {5.0, 0.03, 0.4}};
    return partials;
}

const std::vector<Partial>& Instruments::Wood()
{
    static const std::vector<Partial> partials = {
        {1.0, 1.0, 1.0}, {2.57, 0.4, 0.55}, {4.35, 0.15, 0.3}};
    return partials;
}

const std::vector<Partial>& Instruments::Glass()
{
    static const std::vector<Partial> partials = {{1.0, 1.0, 1.0}, {2.0, 0.12, 0.6}};
    return partials;
}

ToneSpec Instruments::Note(const std::vector<Partial>& timbre, double start, double frequency,
                           double gain, const Envelope& envelope)
{
    ToneSpec wanted;
    wanted.start = start;
    wanted.frequency = frequency;
    wanted.gain = gain;
    wanted.envelope = envelope;
    // Copies the table, so a caller may alter the partials of one note without touching the shared
    // timbre.
    wanted.partials = timbre;
    return wanted;
}

}  // namespace synth
