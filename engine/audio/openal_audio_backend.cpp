/*
 * Plays voices through an OpenAL device, giving each voice a source from a pool filled in the
 * constructor and each clip one buffer that its voices share. start() finds or uploads the buffer,
 * takes a source, sets it up and plays it; stop(), or a new voice in need of a source, hands one
 * back through release(). The current context is process-wide state, so the operations bind this
 * object's context before they touch OpenAL. Both factories pass an open device with a current
 * context to the private constructor, and the destructor takes them down in reverse. Buffers count
 * their users, and unused ones stay cached until a later start finds the total over the limit.
 */
#include "engine/audio/openal_audio_backend.hpp"

// alext.h declares the loopback functions only with this.
#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include "engine/core/log.hpp"

namespace sb {

namespace {

// The engine's axes are +x right, +y up, +z forward (left-handed); OpenAL's are right-handed with
// the listener facing -z by default, so z changes sign on the way in.
glm::vec3 toAl(const glm::vec3& v) {
    // A sound 5 units ahead, (0, 0, 5), becomes (0, 0, -5), which OpenAL's default listener also
    // has in front. Directions need the same flip as positions, or left and right would swap.
    return {v.x, v.y, -v.z};
}

ALCdevice* alDevice(void* d) {
    return static_cast<ALCdevice*>(d);
}
ALCcontext* alContext(void* c) {
    return static_cast<ALCcontext*>(c);
}

// Reading the error also clears it, so call this once, right after the failure. A null device is
// valid here and gives the error of a failed open.
std::string alcErrorText(ALCdevice* device) {
    switch (alcGetError(device)) {
        case ALC_NO_ERROR:
            return "no error reported";
        case ALC_INVALID_DEVICE:
            return "invalid device";
        case ALC_INVALID_CONTEXT:
            return "invalid context";
        case ALC_INVALID_ENUM:
            return "invalid enum";
        case ALC_INVALID_VALUE:
            return "invalid value";
        case ALC_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

const char* alErrorText(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME:
            return "invalid name";
        case AL_INVALID_ENUM:
            return "invalid enum";
        case AL_INVALID_VALUE:
            return "invalid value";
        case AL_INVALID_OPERATION:
            return "invalid operation";
        case AL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

// Makes a context on an open device; on failure closes the device and says why.
ALCcontext* makeContext(ALCdevice* device, const ALCint* attributes, std::string& whyNot) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        // The error is read while the device is still open. The context goes before the device it
        // belongs to, and callers must not close the device again after a null result.
        whyNot = "the sound device refused a context (" + alcErrorText(device) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return context;
}

// Has the exact signature of ALSA's error handler, with C linkage because a C library calls it.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// While it lives, the ALSA library (which OpenAL Soft loads to look for a device) reports nothing
// on stderr, and OpenAL Soft logs nothing unless the user asked for its log. ALSA is looked up at
// run time, the same shared library OpenAL Soft then loads, so machines without it lose nothing.
class QuietDeviceSearch {
  public:
    QuietDeviceSearch() {
        // The last argument, 0, keeps a value already in the environment, which is how the user's
        // own log level survives. The variable stays set after this object is gone.
        setenv("ALSOFT_LOGLEVEL", "0", 0);  // read by OpenAL Soft when it first starts
#ifndef __EMSCRIPTEN__
        // Each step depends on the one before: without the library or the symbol the members stay
        // null, and the destructor skips what was never set.
        alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(ignoreAlsaMessage);
#endif
    }
    ~QuietDeviceSearch() {
        // The handler must be reset before the library handle is closed, because setHandler_
        // points into that library.
        if (setHandler_) setHandler_(nullptr);  // ALSA's own handler again, for the rest of the run
        if (alsa_) dlclose(alsa_);
    }
    QuietDeviceSearch(const QuietDeviceSearch&) = delete;
    QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(std::string& whyNot) {
    // Without a sound card OpenAL fails to open the device or to make its context, and reports
    // ALC_OUT_OF_MEMORY either way, which would only mislead: both read as no device.
    QuietDeviceSearch quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    // makeContext closes the device itself when it fails, so the failure path below has nothing to
    // clean up. `quiet` has to outlive this call, since a missing device may show only here.
    ALCcontext* context = device ? makeContext(device, nullptr, whyNot) : nullptr;
    if (!context) {
        // Clears the error left by a failed open, so that a later reader of the null device's
        // error does not take it for its own.
        alcGetError(nullptr);
        whyNot = "no sound device found";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, false));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(int sampleRate, std::string& whyNot) {
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL mixes through Web Audio and has no loopback devices.
    (void)sampleRate;
    whyNot = "the web build's OpenAL has no loopback devices";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        whyNot = "this OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        whyNot = "no loopback device could be opened (" + alcErrorText(nullptr) + ")";
        return nullptr;
    }
    // Pairs of key and value, ended by a single 0. The format has to match what renderLoopback
    // writes: two 16-bit samples per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    // Asked before a context is made, so an odd rate gets its own message. The device is still
    // ours at this point and is closed here.
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        whyNot = "the loopback device cannot render 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    ALCcontext* context = makeContext(device, attributes, whyNot);
    // makeContext has already closed the device and filled in the reason.
    if (!context) return nullptr;
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, true));
#endif
}

OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
    const ALCchar* name = alcGetString(alDevice(device_), ALC_DEVICE_SPECIFIER);
    // OpenAL may return null for the name, and building a std::string from null is undefined.
    deviceName_ = name ? name : "";
    bind();
    // Unity-like distance rule: full volume inside the minimum distance, then falling as 1/distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // alGenSources fills the vector in place, so it must have its full size beforehand.
    freeSources_.resize(kMaxVoices);
    alGenSources(static_cast<ALsizei>(kMaxVoices), freeSources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // Fewer sources than asked for: make them one by one until the device says no.
        freeSources_.clear();
        for (size_t i = 0; i < kMaxVoices; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            freeSources_.push_back(source);
        }
        Log::warning("AUDIO", "the sound device gives " + std::to_string(freeSources_.size()) +
                                  " voices, not " + std::to_string(kMaxVoices));
    }
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    bind();
    // Playing sources join the free ones so that one call deletes them all. Detaching comes first
    // because OpenAL refuses to delete a buffer that a source still uses.
    for (const Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    if (!freeSources_.empty())
        alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    // A context should not be current when it is destroyed, and the device can be closed only
    // after its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(alContext(context_));
    alcCloseDevice(alDevice(device_));
}

void OpenAlAudioBackend::bind() const {
    // OpenAL has one current context per process; another backend (a test's second device) may
    // have taken it.
    if (alcGetCurrentContext() != alContext(context_)) alcMakeContextCurrent(alContext(context_));
}

void OpenAlAudioBackend::check(const char* what) {
    // alGetError clears what it returns, so this covers the OpenAL calls since the last read.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    // Matched by the operation's text alone: a second failure to "move a voice" is silent even if
    // its error differs.
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.emplace_back(what);
    Log::warning("AUDIO", std::string("OpenAL failed to ") + what + " (" + alErrorText(error) + ")");
}

unsigned OpenAlAudioBackend::bufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // Only 16-bit mono and stereo have a format below. OpenAL uses 0 for "no buffer", so start()
    // can treat it as a refusal.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 ||
        (clip->channels != 1 && clip->channels != 2))
        return 0;
    auto it = buffers_.find(clip.get());
    if (it == buffers_.end()) {
        ClipBuffer b;
        b.clip = clip;
        // alBufferData takes bytes: 44100 samples make 88200.
        b.bytes = clip->samples.size() * sizeof(int16_t);
        alGenBuffers(1, &b.buffer);
        alBufferData(b.buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     clip->samples.data(), static_cast<ALsizei>(b.bytes), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b.buffer);
            check("load a clip");
            Log::warning("AUDIO", "the sound device could not take the clip \"" + clip->name + "\"");
            return 0;
        }
        // Only a clip that uploaded is entered and counted, so a failed one is tried again at its
        // next start.
        bufferBytes_ += b.bytes;
        it = buffers_.emplace(clip.get(), std::move(b)).first;
    }
    // Voice start order uses the same counter. It only grows, so a larger number is always the
    // later use.
    it->second.lastUse = ++counter_;
    return it->second.buffer;
}

// Deletes the least recently started clips without users until the total is within the limit. With
// 40 MiB held, three idle buffers of 5 MiB and a limit of 32, two go (35, then 30) and the third
// stays.
void OpenAlAudioBackend::releaseIdleBuffers() {
    while (bufferBytes_ > kIdleBufferBytes) {
        auto oldest = buffers_.end();
        for (auto it = buffers_.begin(); it != buffers_.end(); ++it)
            if (it->second.users == 0 &&
                (oldest == buffers_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == buffers_.end()) return;  // everything held is playing
        alDeleteBuffers(1, &oldest->second.buffer);
        bufferBytes_ -= oldest->second.bytes;
        buffers_.erase(oldest);
    }
}

// Returns 0 when no source is free and each voice is a loop. A voice that loses its source is
// forgotten, so later calls with its id do nothing.
unsigned OpenAlAudioBackend::takeSource() {
    if (freeSources_.empty()) {
        // All sources are busy: the oldest one-shot gives way (loops go on: music and ambience
        // would otherwise fall silent for good).
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (!it->loop && (oldest == voices_.end() || it->order < oldest->order)) oldest = it;
        if (oldest == voices_.end()) return 0;
        release(oldest);
    }
    // After a takeover this is the source release() has just pushed.
    const unsigned source = freeSources_.back();
    freeSources_.pop_back();
    return source;
}

// The pointer goes into voices_, so it is good only until a voice is added or removed.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

// The caller must have bound the context. Detaching the buffer here is what lets
// releaseIdleBuffers delete it once users reaches 0. The iterator is dead afterwards. A one-shot
// that has played out also keeps its source until it comes through here.
void OpenAlAudioBackend::release(std::vector<Voice>::iterator it) {
    alSourceStop(it->source);
    alSourcei(it->source, AL_BUFFER, 0);
    freeSources_.push_back(it->source);
    if (auto b = buffers_.find(it->clip); b != buffers_.end()) --b->second.users;
    voices_.erase(it);
}

void OpenAlAudioBackend::start(VoiceId voice, const VoiceStart& s) {
    bind();
    // An id names at most one voice. The old one stops even if the new clip then turns out to be
    // unplayable.
    if (find(voice)) stop(voice);
    const unsigned buffer = bufferOf(s.clip);
    if (!buffer) return;
    const unsigned source = takeSource();
    if (!source) {
        if (std::find(reported_.begin(), reported_.end(), "voices") == reported_.end()) {
            reported_.emplace_back("voices");
            Log::warning("AUDIO", "all " + std::to_string(kMaxVoices) + " voices are loops; \"" +
                                      (s.clip ? s.clip->name : std::string()) + "\" is not played");
        }
        return;
    }
    Voice v;
    v.id = voice;
    v.source = source;
    v.clip = s.clip.get();
    v.loop = s.loop;
    v.positioned = s.spatialBlend > 0.0f;
    v.order = ++counter_;
    // Must come before the sweep on the next line: a new 40 MiB clip exceeds the limit by itself,
    // and with no users its buffer could be deleted just before it is attached.
    ++buffers_[v.clip].users;
    releaseIdleBuffers();

    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A muted voice runs on at gain 0, so unmuting picks it up where it would have been.
    alSourcef(source, AL_GAIN, s.muted ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
    if (v.positioned) {
        // OpenAL has no partial positioning; the blend scales how much distance quietens the voice.
        const float reference = std::max(s.minDistance, 0.01f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        const glm::vec3 p = toAl(s.position);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        // Past the maximum the volume stops falling instead of reaching silence. A maximum below
        // the reference is raised to it: 10 and 5 give 10 for both, which means full volume at any
        // distance.
        alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, reference));
        // The gain is reference / (reference + rolloff x (distance - reference)). With reference 1
        // at distance 4, a blend of 1 gives 1/4 and a blend of 0.5 gives 1/2.5 = 0.4.
        alSourcef(source, AL_ROLLOFF_FACTOR, std::min(s.spatialBlend, 1.0f));
    } else {
        // Sits on the listener with no falloff. Sources are reused, so these settings also undo
        // what a positioned voice left behind.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcePlay(source);
    // Kept even if OpenAL reported an error, so that stop() can return the source to the pool.
    voices_.push_back(v);
    check("start a voice");
}

void OpenAlAudioBackend::setVolume(VoiceId voice, float volume, bool muted) {
    Voice* v = find(voice);
    // Not an error: the clip may have been unplayable, or the voice may have lost its source to a
    // newer one.
    if (!v) return;
    bind();
    alSourcef(v->source, AL_GAIN, muted ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
    check("change a volume");
}

void OpenAlAudioBackend::setPosition(VoiceId voice, const glm::vec3& position) {
    Voice* v = find(voice);
    // A flat voice is placed relative to the listener, so a world position would push it off
    // centre.
    if (!v || !v->positioned) return;
    bind();
    const glm::vec3 p = toAl(position);
    alSource3f(v->source, AL_POSITION, p.x, p.y, p.z);
    check("move a voice");
}

void OpenAlAudioBackend::stop(VoiceId voice) {
    // Searches by itself because release() needs an iterator, not the pointer find() gives.
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    bind();
    release(it);
    check("stop a voice");
}

void OpenAlAudioBackend::setListener(const glm::vec3& position, const glm::vec3& forward,
                                     const glm::vec3& up) {
    bind();
    const glm::vec3 p = toAl(position), f = toAl(forward), u = toAl(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL wants the forward vector and then the up vector in one array of six.
    const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
    check("move the listener");
}

void OpenAlAudioBackend::renderLoopback(int16_t* out, int frames) {
    // On an ordinary device, or with no frames to mix, `out` is left untouched.
    if (!loopback_ || frames <= 0) return;
#ifndef __EMSCRIPTEN__
    bind();
    alcRenderSamplesSOFT(alDevice(device_), out, frames);
#else
    (void)out;
#endif
}

std::unique_ptr<OpenAlAudioBackend> openDeviceAudio() {
    std::string whyNot;
    std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::open(whyNot);
    if (!backend) {
        Log::warning("AUDIO", whyNot + "; playing without sound");
        return nullptr;
    }
    Log::info("AUDIO", "sound plays on \"" + backend->deviceName() + "\"");
    return backend;
}

}  // namespace sb
