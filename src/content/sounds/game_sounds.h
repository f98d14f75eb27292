#pragma once
// The game's clips, synthesized in code (44.1 kHz mono, peaks below full scale). Each is
// registered under its cue's name on first use and rendered when first heard or read.
#include "platform/audio/audio_clip.h"

namespace lumora {

AudioClip CollectCashClip();      // a coin chime: two bright bell strikes
AudioClip UpgradeClip();          // a quick rising arpeggio
AudioClip UnlockPlatformClip();   // a short major-chord flourish
AudioClip RefuseClip();           // a pad that cannot be paid: two soft notes stepping down
AudioClip ThrowClip();            // a dart's whoosh: a breath of noise sweeping up and away
AudioClip HitClip();              // a dart landing: a soft low thunk with a little pop
AudioClip CollectClip();          // an animal caught: a cheerful rising chime
AudioClip BackgroundMusicClip();  // a 16-bar loop that flows from its end into its start
// The music takes a while to make (some 60 ms), too long for the first frame: with a sound
// device to hear it, the clip's first request makes it on a worker thread, and reading its
// samples waits for that. Without a device (headless, tests) nothing reads them, so nothing is
// made. False while the worker is still at it.
bool BackgroundMusicClipReady();

}  // namespace lumora
