#include "sound_synth/EffectClips.h"

#include "sound_synth/Instruments.h"
#include "sound_synth/Reverb.h"
#include "sound_synth/Track.h"

namespace synth {

namespace {

using I = Instruments;
constexpr int RATE = EffectClips::SAMPLE_RATE;

AudioBuffer Finish(Track& track, double wet, double room = 0.5)
{
    if (wet > 0.0) {
        Reverb::Apply(track.Buffer(), room, 0.5, wet);
    }
    return track.Buffer();
}

}  // namespace

// A soft, short tick: a falling glassy blip with a breath of noise on top.
AudioBuffer EffectClips::ButtonPress()
{
    Track track(RATE, 0.09, 101);
    ToneSpec tick = I::Note(I::Glass(), 0.0, 1150.0, 0.8, I::Shape(0.0015, 0.018, 0.02, 0.09));
    tick.glideTo = 820.0;
    tick.glideTime = 0.03;
    track.AddTone(tick);
    track.AddNoise({.gain = 0.2, .envelope = I::Shape(0.001, 0.005, 0.004, 0.02),
                    .cutoffs = {2800.0}, .q = 1.2});
    return Finish(track, 0.0);
}

// A quick pentatonic run up two octaves of bells that opens into a shimmering chord.
AudioBuffer EffectClips::DailyReward()
{
    Track track(RATE, 1.5, 102);
    const double run[] = {84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 6; ++i) {
        track.AddTone(I::Note(I::Bell(), 0.055 * i, I::Midi(run[i]), 0.45,
                              I::Shape(0.002, 0.3, 0.2, 0.9)));
    }
    const double chord[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        ToneSpec note = I::Note(I::Glass(), 0.36 + 0.02 * i, I::Midi(chord[i]), 0.35,
                                I::Shape(0.01, 0.55, 0.4, 1.1));
        note.vibratoRate = 5.5;
        note.vibratoDepth = 0.06;
        track.AddTone(note);
    }
    track.AddTone(I::Note(I::Soft(), 0.3, I::Midi(72), 0.3, I::Shape(0.06, 0.5, 0.4, 1.2)));
    track.AddTone(I::Note(I::Soft(), 0.3, I::Midi(79), 0.2, I::Shape(0.06, 0.5, 0.4, 1.2)));
    return Finish(track, 0.3, 0.6);
}

// Air pushed past the ear: band-limited noise whose centre rises and settles back.
AudioBuffer EffectClips::PopupOpenClose()
{
    Track track(RATE, 0.34, 103);
    track.AddNoise({.gain = 1.0, .envelope = I::Shape(0.13, 0.0, 0.19, 0.34),
                    .cutoffs = {380.0, 1500.0, 700.0}, .q = 0.8, .stages = 2});
    return Finish(track, 0.0);
}

// A dull, low wooden knock: the letter is not in the word, said without scolding.
AudioBuffer EffectClips::IncorrectLetterReveal()
{
    Track track(RATE, 0.3, 104);
    ToneSpec knock = I::Note(I::Wood(), 0.0, I::Midi(62), 0.8, I::Shape(0.003, 0.07, 0.05, 0.3));
    knock.fmRatio = 1.0;
    knock.fmIndex = 0.6;
    knock.fmDecay = 0.03;
    track.AddTone(knock);
    track.AddNoise({.gain = 0.15, .envelope = I::Shape(0.002, 0.012, 0.01, 0.04),
                    .mode = FilterMode::kLowPass, .cutoffs = {900.0}, .q = 0.7});
    return Finish(track, 0.08, 0.3);
}

// The letter leaves: a short glassy blip falling away.
AudioBuffer EffectClips::TileRemoved()
{
    Track track(RATE, 0.15, 105);
    ToneSpec blip = I::Note(I::Glass(), 0.0, 700.0, 0.8, I::Shape(0.003, 0.045, 0.04, 0.15));
    blip.glideTo = 380.0;
    blip.glideTime = 0.07;
    track.AddTone(blip);
    return Finish(track, 0.0);
}

// Right letter, right place: two bright bells a fifth apart.
AudioBuffer EffectClips::GreenTileReveal()
{
    Track track(RATE, 0.6, 106);
    track.AddTone(I::Note(I::Bell(), 0.0, I::Midi(84), 0.7, I::Shape(0.002, 0.22, 0.12, 0.6)));
    track.AddTone(I::Note(I::Bell(), 0.045, I::Midi(91), 0.45,
                          I::Shape(0.002, 0.2, 0.12, 0.555)));
    track.AddTone(I::Note(I::Glass(), 0.0, I::Midi(72), 0.3, I::Shape(0.004, 0.18, 0.12, 0.6)));
    return Finish(track, 0.15, 0.4);
}

// A gentle bonk: a rounded tone that sags in pitch, with a soft thump under it.
AudioBuffer EffectClips::NotAWord()
{
    Track track(RATE, 0.42, 107);
    ToneSpec bonk = I::Note(I::Soft(), 0.0, 311.0, 0.8, I::Shape(0.006, 0.14, 0.1, 0.42));
    bonk.glideTo = 220.0;
    bonk.glideTime = 0.3;
    bonk.fmRatio = 1.41;
    bonk.fmIndex = 1.2;
    bonk.fmDecay = 0.08;
    track.AddTone(bonk);
    track.AddNoise({.gain = 0.25, .envelope = I::Shape(0.003, 0.02, 0.02, 0.06),
                    .mode = FilterMode::kLowPass, .cutoffs = {500.0}, .q = 0.7});
    return Finish(track, 0.1, 0.3);
}

// A major arpeggio of plucks doubled by bells, landing on a ringing chord with glints.
AudioBuffer EffectClips::PuzzleComplete()
{
    Track track(RATE, 1.5, 108);
    const double arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.09 * i;
        track.AddPluck({.start = start, .frequency = I::Midi(arpeggio[i]), .gain = 0.6,
                        .ringTime = 0.9, .brightness = 0.55,
                        .envelope = I::Shape(0.001, 0.0, 0.3, 1.2)});
        track.AddTone(I::Note(I::Bell(), start, I::Midi(arpeggio[i]), 0.3,
                              I::Shape(0.002, 0.25, 0.2, 0.8)));
    }
    const double chord[] = {84, 88, 91};
    for (double note : chord) {
        track.AddTone(I::Note(I::Bell(), 0.36, I::Midi(note), 0.35,
                              I::Shape(0.003, 0.5, 0.4, 1.14)));
    }
    const double glints[] = {100, 103, 108};
    for (int i = 0; i < 3; ++i) {
        track.AddTone(I::Note(I::Glass(), 0.42 + 0.08 * i, I::Midi(glints[i]), 0.12,
                              I::Shape(0.002, 0.08, 0.05, 0.3)));
    }
    return Finish(track, 0.3, 0.6);
}

// Letter in the word, elsewhere: one warm marimba note, between the knock and the bells.
AudioBuffer EffectClips::YellowTileReveal()
{
    Track track(RATE, 0.45, 109);
    track.AddTone(I::Note(I::Marimba(), 0.0, I::Midi(76), 0.8,
                          I::Shape(0.002, 0.16, 0.12, 0.45)));
    track.AddTone(I::Note(I::Marimba(), 0.0, I::Midi(64), 0.25,
                          I::Shape(0.002, 0.14, 0.12, 0.45)));
    return Finish(track, 0.12, 0.4);
}

// A light wooden tap: block modes over a short body, and a tiny filtered tick.
AudioBuffer EffectClips::PlaceTile()
{
    Track track(RATE, 0.1, 110);
    track.AddTone(I::Note(I::Wood(), 0.0, 720.0, 0.6, I::Shape(0.001, 0.02, 0.03, 0.1)));
    track.AddTone(I::Note(I::Glass(), 0.0, 360.0, 0.35, I::Shape(0.002, 0.03, 0.04, 0.1)));
    track.AddNoise({.gain = 0.5, .envelope = I::Shape(0.0008, 0.006, 0.005, 0.025),
                    .cutoffs = {1900.0}, .q = 2.0});
    return Finish(track, 0.0);
}

// The familiar two-step coin: a short low note, then a ringing one a fourth up.
AudioBuffer EffectClips::CoinAdded()
{
    static const std::vector<Partial> coin = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}, {3.0, 0.15, 0.4}};
    Track track(RATE, 0.42, 111);
    track.AddTone(I::Note(coin, 0.0, I::Midi(83), 0.6, I::Shape(0.001, 0.06, 0.02, 0.07)));
    track.AddTone(I::Note(coin, 0.065, I::Midi(88), 0.8, I::Shape(0.001, 0.16, 0.12, 0.355)));
    return Finish(track, 0.0);
}

// A soft falling minor motif over a low pad; the last note sighs down a little.
AudioBuffer EffectClips::PuzzleFailed()
{
    Track track(RATE, 1.5, 112);
    const double motif[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        ToneSpec note = I::Note(I::Soft(), 0.3 * i, I::Midi(motif[i]), 0.6,
                                I::Shape(0.02, last ? 0.6 : 0.35, last ? 0.4 : 0.15,
                                         last ? 0.9 : 0.45));
        if (last) {
            note.glideTo = I::Midi(59.5);
            note.glideTime = 0.7;
            note.vibratoRate = 4.5;
            note.vibratoDepth = 0.08;
        }
        track.AddTone(note);
    }
    track.AddTone(I::Note(I::Soft(), 0.0, I::Midi(48), 0.25, I::Shape(0.3, 0.0, 0.6, 1.45)));
    track.AddTone(I::Note(I::Soft(), 0.0, I::Midi(55), 0.15, I::Shape(0.3, 0.0, 0.6, 1.45)));
    return Finish(track, 0.25, 0.55);
}

// The logo falls in with a descending whoosh and lands on a soft thump and a bell chord.
AudioBuffer EffectClips::Splash()
{
    Track track(RATE, 1.5, 113);
    track.AddNoise({.gain = 0.6, .envelope = I::Shape(0.12, 0.0, 0.12, 0.5),
                    .cutoffs = {2600.0, 900.0, 350.0}, .q = 1.0, .stages = 2});
    ToneSpec thump = I::Note(I::Glass(), 0.48, 120.0, 0.5, I::Shape(0.003, 0.09, 0.05, 0.3));
    thump.glideTo = 70.0;
    thump.glideTime = 0.08;
    track.AddTone(thump);
    const double chord[] = {72, 79, 88};
    const double gains[] = {0.5, 0.4, 0.3};
    for (int i = 0; i < 3; ++i) {
        track.AddTone(I::Note(I::Bell(), 0.5, I::Midi(chord[i]), gains[i],
                              I::Shape(0.003, 0.45, 0.4, 1.0)));
    }
    track.AddTone(I::Note(I::Glass(), 0.62, I::Midi(91), 0.15, I::Shape(0.002, 0.15, 0.1, 0.5)));
    track.AddTone(I::Note(I::Glass(), 0.72, I::Midi(96), 0.12, I::Shape(0.002, 0.15, 0.1, 0.5)));
    return Finish(track, 0.3, 0.6);
}

// "Ready": three plucks climbing an open fifth and octave, with a marimba edge.
AudioBuffer EffectClips::LevelStart()
{
    Track track(RATE, 0.8, 114);
    const double notes[] = {67, 74, 79};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.11 * i;
        track.AddPluck({.start = start, .frequency = I::Midi(notes[i]), .gain = 0.55,
                        .ringTime = 0.7, .brightness = 0.4,
                        .envelope = I::Shape(0.001, 0.0, 0.2, 0.8 - start)});
        track.AddTone(I::Note(I::Marimba(), start, I::Midi(notes[i]), 0.35,
                              I::Shape(0.002, 0.15, 0.1, 0.5)));
    }
    return Finish(track, 0.15, 0.4);
}

// A bubble: a pure tone that leaps upward as it fades.
AudioBuffer EffectClips::Pop()
{
    Track track(RATE, 0.12, 115);
    ToneSpec pop = I::Note(I::Glass(), 0.0, 380.0, 0.9, I::Shape(0.002, 0.035, 0.04, 0.12));
    pop.glideTo = 1150.0;
    pop.glideTime = 0.045;
    track.AddTone(pop);
    return Finish(track, 0.0);
}

// A star lands: a fast upward sparkle over a sustained glassy note.
AudioBuffer EffectClips::StarReward()
{
    Track track(RATE, 0.75, 116);
    const double sparkle[] = {92, 95, 100, 104};
    for (int i = 0; i < 4; ++i) {
        track.AddTone(I::Note(I::Bell(), 0.04 * i, I::Midi(sparkle[i]), 0.4 - 0.06 * i,
                              I::Shape(0.002, 0.09, 0.06, 0.3)));
    }
    ToneSpec ring = I::Note(I::Glass(), 0.0, I::Midi(88), 0.5, I::Shape(0.004, 0.3, 0.25, 0.75));
    track.AddTone(ring);
    return Finish(track, 0.2, 0.5);
}

}  // namespace synth
