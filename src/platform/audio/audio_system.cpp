/*
 * Turns the start, stop and gone calls of sources into OpenAL voices and records each start.
 * Voices are keyed by source handle and made on the first play that has samples; sample buffers
 * are keyed by clip id and shared between voices. A start sets up and plays its voice at once,
 * while later changes to volume, pitch or loop reach OpenAL at the frame's end. Without a device,
 * device_ stays null and only the records are kept.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace lumora {
namespace {

struct DeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* c) const {
    // OpenAL does not destroy a context that is still current, so it is released first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};

class AlBuffer {
 public:
  explicit AlBuffer(const AudioClip& clip) {
    alGenBuffers(1, &id_);
    std::vector<int16_t> pcm(clip.samples().size());
    // Clamping before scaling keeps the result inside int16_t: a sample of 1.5 becomes 32767 and
    // -1 becomes -32767, where an unclamped 1.5 would overflow.
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    alBufferData(id_, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.frequency());
  }
  ~AlBuffer() {
    if (id_) alDeleteBuffers(1, &id_);
  }
  AlBuffer(const AlBuffer&) = delete;
  AlBuffer& operator=(const AlBuffer&) = delete;
  ALuint id() const { return id_; }

 private:
  ALuint id_ = 0;
};

class AlSource {
 public:
  AlSource() {
    alGenSources(1, &id_);
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);  // heard the same wherever the listener is
    alSource3f(id_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  ~AlSource() {
    if (!id_) return;
    // OpenAL refuses to delete a buffer that is still attached to a source, so the source stops
    // and detaches here.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, 0);
    alDeleteSources(1, &id_);
  }
  AlSource(const AlSource&) = delete;
  AlSource& operator=(const AlSource&) = delete;
  ALuint id() const { return id_; }

 private:
  ALuint id_ = 0;
};

// Generation in the high half, index in the low: generation 2, index 5 gives 0x200000005. Handles
// that share an index but differ in generation therefore never share a voice.
uint64_t KeyOf(Handle h) { return (static_cast<uint64_t>(h.generation) << 32) | h.index; }

float GainOf(const AudioSource& s) { return std::max(0.0f, s.volume) * s.outputAudioMixerGroup.volume(); }

}  // namespace

struct AudioSystem::Device {
  struct Voice {
    Handle owner;
    AlSource source;
    // No pitch (at least MIN_PITCH) or loop flag (0 or 1) equals -1, so the first Apply on a new
    // voice sends both.
    float gain = -1, pitch = -1;
    int looping = -1;
  };

  // Declared in teardown order reversed: voices let go of buffers before buffers go, and both
  // before the context and the device.
  std::unique_ptr<ALCdevice, DeviceCloser> device;
  std::unique_ptr<ALCcontext, ContextDestroyer> context;
  std::unordered_map<uint32_t, std::unique_ptr<AlBuffer>> buffers;  // by clip id
  std::unordered_map<uint64_t, std::unique_ptr<Voice>> voices;      // by source handle

  ALuint BufferFor(const AudioClip& clip) {
    auto& slot = buffers[clip.id()];
    if (!slot) slot = std::make_unique<AlBuffer>(clip);
    return slot->id();
  }

  // Sends only values that differ from the last ones sent, since OnFrameEnd runs this for each
  // voice on every frame. The assignments inside the calls keep that memory up to date.
  static void Apply(Voice& v, const AudioSource& s) {
    float gain = GainOf(s), pitch = s.effectivePitch();
    int looping = s.loop ? 1 : 0;
    if (gain != v.gain) alSourcef(v.source.id(), AL_GAIN, v.gain = gain);
    if (pitch != v.pitch) alSourcef(v.source.id(), AL_PITCH, v.pitch = pitch);
    if (looping != v.looping) alSourcei(v.source.id(), AL_LOOPING, (v.looping = looping) ? AL_TRUE : AL_FALSE);
  }

  // alGetError also clears the error it returns, so one call after a batch is enough to report
  // that something in it failed.
  void CheckErrors() {
    if (ALenum e = alGetError(); e != AL_NO_ERROR)
      LogOnce("audio.al-error", fmt::format("sound output failed (OpenAL error 0x{:x}); going on", e));
  }
};

AudioSystem::AudioSystem(bool headless) {
  if (headless) return;
  std::unique_ptr<ALCdevice, DeviceCloser> device(alcOpenDevice(nullptr));
  if (!device) {
    LogOnce("audio.no-device", "no sound device: the game runs muted");
    return;
  }
  std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), nullptr));
  if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
    LogOnce("audio.no-device", "the sound device could not be used: the game runs muted");
    return;
  }
  // Set only once the context is current, so a non-null device_ means OpenAL calls can be made. On
  // the early returns above, the local pointers release what was opened, context before device.
  device_ = std::make_unique<Device>();
  device_->device = std::move(device);
  device_->context = std::move(context);
}

AudioSystem::~AudioSystem() {
  // The engine may already be gone, and Current() asserts that there is one.
  if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
}

AudioSystem* AudioSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::hasDevice() const { return device_ != nullptr; }

int AudioSystem::PlayCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

void AudioSystem::SourceStarted(AudioSource& source) {
  const TimeState& t = Engine::Current().time();
  played_.push_back({source.clip.name(), source.gameObject()->name, source.volume, source.pitch, t.time, t.frameCount});
  // Play 4097 drops the oldest record, while totalPlays_ goes on counting.
  if (played_.size() > MAX_RECORDS) played_.pop_front();
  ++totalPlays_;

  // The record is made before this check, so plays with no device or an empty clip count too.
  if (!device_ || !source.clip || source.clip.sampleCount() == 0) return;
  auto& voice = device_->voices[KeyOf(source.handle())];
  if (!voice) voice = std::make_unique<Device::Voice>();
  voice->owner = source.handle();
  ALuint id = voice->source.id();
  // A source's buffer cannot be swapped while it plays, so a restart stops it first; this also
  // sends it back to the clip's start.
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(device_->BufferFor(source.clip)));
  Device::Apply(*voice, source);
  alSourcePlay(id);
  device_->CheckErrors();
}

void AudioSystem::SourceStopped(AudioSource& source) {
  if (!device_) return;
  auto it = device_->voices.find(KeyOf(source.handle()));
  // The voice stays in the map, ready for the source's next play.
  if (it != device_->voices.end()) alSourceStop(it->second->source.id());
}

void AudioSystem::SourceGone(AudioSource& source) {
  // Erasing the voice also silences it, through the AlSource destructor.
  if (device_) device_->voices.erase(KeyOf(source.handle()));
}

void AudioSystem::OnFocusChanged(bool focused) {
  if (!device_) return;
  // Listener gain scales the whole output, so the gains remembered in the voices stay valid.
  alListenerf(AL_GAIN, focused ? 1.0f : 0.0f);
  device_->CheckErrors();
}

void AudioSystem::OnFrameEnd() {
  if (!device_) return;
  for (auto it = device_->voices.begin(); it != device_->voices.end();) {
    // The cast holds because owner is only ever set from an AudioSource, in SourceStarted.
    auto* source = static_cast<AudioSource*>(Object::Resolve(it->second->owner));
    if (!source) {
      it = device_->voices.erase(it);
      continue;
    }
    Device::Apply(*it->second, *source);
    ++it;
  }
  device_->CheckErrors();
}

}  // namespace lumora
