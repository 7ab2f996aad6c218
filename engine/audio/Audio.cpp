#include "engine/audio/Audio.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/SoundStream.h"
#include "engine/audio/WavFile.h"
#include "engine/core/EngineContext.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace bh {
namespace {

// A streamed sound is decoded this far ahead of the time it has been playing.
constexpr double kStreamLead = 1.0;
// Seconds of a sound loaded for later that one frame decodes.
constexpr double kLaterSlice = 0.25;

struct BankEntry {
    std::string path;
    DecodedSound decoded;
    std::unique_ptr<SoundStream> stream;  // music decoded as it plays, else null
    double heard = -1;                    // seconds a stream has been playing, -1 before
    bool later = false;                   // decoded a slice a frame (Audio::LoadLater)
    SoundData data;
    std::int64_t plays = 0;

    // Keeps the stream ahead of where the mixer can be.
    // The stream's shape and samples as the mixer reads them; a sound loaded for later may
    // only learn them when its decoder starts (before any voice plays it).
    void Refresh() {
        data.samples = stream->samples();
        data.frames = stream->frames();
        data.channels = stream->channels();
        data.sampleRate = stream->sampleRate();
        data.ready = &stream->ready();
    }
    void DecodeAhead() {
        if (!stream || stream->finished() || heard < 0) return;
        stream->DecodeTo(static_cast<std::int64_t>((heard + kStreamLead) * data.sampleRate));
    }
};

struct AudioState : ContextState {
    static constexpr ContextPart kPart = ContextPart::Audio;
    // Where the decoders of sounds loaded for later work: one for the sound being sliced, one
    // for a sound played before its turn (decoded whole at once). Made with the first such
    // sound, so no frame takes memory for a decoder. Before the bank: a decoder still at work
    // in one is closed with its sound.
    std::vector<char> sliceArena, playArena;
    // The bank goes after the device (members die in reverse order): no voice may read a
    // sound that is gone.
    std::vector<std::unique_ptr<BankEntry>> bank;
    std::map<std::string, SoundId, std::less<>> byPath;
    std::map<std::string, bool, std::less<>> failed;  // reported once
    std::unique_ptr<AudioDevice> device;
    SoundId music = 0;
    bool ducked = false;
    bool effectsOn = true;
    bool musicOn = true;
    bool paused = false;
    bool decodingLater = false;  // sounds loaded for later are decoded a slice a frame
    std::int64_t totalPlays = 0;
    std::int64_t dropped = 0;
    PlayedSound recent[Audio::kRecentPlays];
    int recentNext = 0;
    int recentCount = 0;

    AudioDevice& Device() {
        if (!device) device = CreateNullAudioDevice(Mixer::kDefaultSampleRate);
        return *device;
    }
    void Send(const MixerCommand& c) {
        if (!Device().Submit(c)) ++dropped;
    }
    const SoundData* Data(SoundId id) const {
        return id > 0 && id <= static_cast<SoundId>(bank.size()) ? &bank[id - 1]->data : nullptr;
    }
    // A new device hears the switches and the music as they stand.
    void Replay() {
        MixerCommand buses{MixerCommand::Type::Buses};
        buses.effects = effectsOn;
        buses.music = musicOn;
        Send(buses);
        MixerCommand duck{MixerCommand::Type::Duck};
        duck.on = ducked;
        Send(duck);
        if (music) {
            MixerCommand m{MixerCommand::Type::PlayMusic};
            m.sound = Data(music);
            Send(m);
        }
        device->SetPaused(paused);
    }
};

AudioState& State() {
    return EngineContext::Current().Get<AudioState>();
}

}  // namespace

bool Audio::OpenSpeaker(std::string& why) {
    AudioState& s = State();
    if (s.device && s.device->isSpeaker()) return true;
    std::unique_ptr<AudioDevice> speaker = CreateSpeakerAudioDevice(why);
    if (!speaker) return false;
    s.device = std::move(speaker);
    s.Replay();
    Log::Info("sound on the speaker at ", s.device->sampleRate(), " Hz");
    return true;
}

void Audio::UseNullDevice() {
    AudioState& s = State();
    s.device = CreateNullAudioDevice(Mixer::kDefaultSampleRate);
    s.music = 0;
    s.Replay();
}

bool Audio::hasSpeaker() {
    AudioState& s = State();
    return s.device && s.device->isSpeaker();
}

SoundId Audio::Load(std::string_view path) {
    return Load(path, false, false);
}

SoundId Audio::LoadMusic(std::string_view path) {
    return Load(path, true, false);
}

SoundId Audio::LoadLater(std::string_view path) {
    return Load(path, true, true);
}

void Audio::DecodeLaterSounds() {
    State().decodingLater = true;
}

SoundId Audio::Load(std::string_view path, bool streamed, bool later) {
    AudioState& s = State();
    if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    if (later && s.sliceArena.empty()) {
        s.sliceArena.resize(SoundStream::kArenaBytes);
        s.playArena.resize(SoundStream::kArenaBytes);
    }
    if (s.failed.find(path) != s.failed.end()) return 0;
    std::string why;
    std::string file = Resources::FileFor(path, why, ".ogg");
    if (!file.empty() && !fs::Exists(file)) {
        const std::string wav = Resources::FileFor(path, why, ".wav");
        if (!wav.empty() && fs::Exists(wav)) file = wav;
    }
    auto entry = std::make_unique<BankEntry>();
    bool ok = false;
    if (!file.empty()) {
        if (auto bytes = fs::ReadFile(file, why)) {
            auto stream = std::make_unique<SoundStream>();
            std::string notStreamed;
            const bool opened = streamed && (later ? stream->OpenLater(*bytes, notStreamed)
                                                   : stream->Open(*bytes, notStreamed));
            if (opened) {
                entry->stream = std::move(stream);
                entry->later = later;
                ok = true;
            } else {
                ok = DecodeSound(*bytes, entry->decoded, why);
            }
        }
    }
    if (!ok) {
        Log::Error("sound ", path, ": ", why.empty() ? "cannot be read" : why);
        s.failed.emplace(std::string(path), true);
        return 0;
    }
    entry->path = std::string(path);
    if (entry->stream) {
        entry->Refresh();
    } else {
        entry->data.samples = entry->decoded.samples.data();
        entry->data.frames = entry->decoded.frames;
        entry->data.channels = entry->decoded.channels;
        entry->data.sampleRate = entry->decoded.sampleRate;
    }
    s.bank.push_back(std::move(entry));
    const SoundId id = static_cast<SoundId>(s.bank.size());
    s.byPath.emplace(std::string(path), id);
    return id;
}

std::string_view Audio::PathOf(SoundId sound) {
    AudioState& s = State();
    return s.Data(sound) ? std::string_view(s.bank[sound - 1]->path) : std::string_view();
}

double Audio::LengthOf(SoundId sound) {
    const SoundData* d = State().Data(sound);
    return d ? d->seconds() : 0.0;
}

void Audio::Play(SoundId sound, float volume, float pitch, float pan) {
    AudioState& s = State();
    const SoundData* data = s.Data(sound);
    if (!data || !s.effectsOn) return;
    // An effect reads its sound whole: a streamed one is decoded to its end first.
    if (BankEntry& entry = *s.bank[sound - 1]; entry.stream && !entry.stream->finished()) {
        // A sound already being sliced keeps the slices' arena; another one starts in its own.
        entry.stream->DecodeTo(std::numeric_limits<std::int64_t>::max(), &s.playArena);
        entry.Refresh();
    }
    MixerCommand c{MixerCommand::Type::Play};
    c.sound = data;
    c.volume = volume;
    c.pitch = pitch;
    c.pan = pan;
    s.Send(c);
    ++s.bank[sound - 1]->plays;
    ++s.totalPlays;
    s.recent[s.recentNext] = {sound, volume, pitch, pan};
    s.recentNext = (s.recentNext + 1) % kRecentPlays;
    if (s.recentCount < kRecentPlays) ++s.recentCount;
}

void Audio::PlayMusic(SoundId music, float fadeSeconds) {
    AudioState& s = State();
    if (!s.Data(music) || s.music == music) return;
    s.music = music;
    BankEntry& entry = *s.bank[music - 1];
    // Its first second is in before the mixer hears of it.
    if (entry.heard < 0) entry.heard = 0;
    entry.DecodeAhead();
    MixerCommand c{MixerCommand::Type::PlayMusic};
    c.sound = s.Data(music);
    c.seconds = fadeSeconds;
    s.Send(c);
}

void Audio::StopMusic(float fadeSeconds) {
    AudioState& s = State();
    if (!s.music) return;
    s.music = 0;
    MixerCommand c{MixerCommand::Type::StopMusic};
    c.seconds = fadeSeconds;
    s.Send(c);
}

SoundId Audio::music() {
    return State().music;
}

void Audio::SetMusicDucked(bool ducked) {
    AudioState& s = State();
    if (s.ducked == ducked) return;
    s.ducked = ducked;
    MixerCommand c{MixerCommand::Type::Duck};
    c.on = ducked;
    s.Send(c);
}

bool Audio::musicDucked() {
    return State().ducked;
}

namespace {
void SendBuses(AudioState& s) {
    MixerCommand c{MixerCommand::Type::Buses};
    c.effects = s.effectsOn;
    c.music = s.musicOn;
    s.Send(c);
}
}  // namespace

void Audio::SetEffectsOn(bool on) {
    AudioState& s = State();
    if (s.effectsOn == on) return;
    s.effectsOn = on;
    SendBuses(s);
}

void Audio::SetMusicOn(bool on) {
    AudioState& s = State();
    if (s.musicOn == on) return;
    s.musicOn = on;
    SendBuses(s);
}

bool Audio::effectsOn() {
    return State().effectsOn;
}

bool Audio::musicOn() {
    return State().musicOn;
}

void Audio::SetPaused(bool paused) {
    AudioState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    s.Device().SetPaused(paused);
}

bool Audio::paused() {
    return State().paused;
}

void Audio::Advance(double seconds) {
    AudioState& s = State();
    // Streams are decoded ahead before the null device mixes these seconds, so it never
    // reaches a frame that is not in; the speaker's clock runs at the same pace.
    bool sliced = !s.decodingLater;
    for (const auto& entry : s.bank) {
        if (!entry->stream || entry->stream->finished()) continue;
        if (entry->heard >= 0) {
            entry->heard += std::max(seconds, 0.0);
            entry->DecodeAhead();
        } else if (entry->later && !sliced) {
            // One slice of the first sound still waiting, in loading order.
            const std::int64_t slice =
                static_cast<std::int64_t>(kLaterSlice * entry->data.sampleRate);
            entry->stream->DecodeTo(entry->stream->ready().load() + slice, &s.sliceArena);
            entry->Refresh();
            sliced = true;
        }
    }
    s.Device().Advance(seconds);
}

int Audio::sampleRate() {
    return State().Device().sampleRate();
}

AudioLevels Audio::levels() {
    return State().Device().levels();
}

bool Audio::StartRecording() {
    return State().Device().StartRecording();
}

bool Audio::WriteRecording(const std::string& path, std::string& why) {
    AudioDevice& device = State().Device();
    const std::vector<std::int16_t>* frames = device.recording();
    if (!frames) {
        why = "nothing was recorded (a run on the speaker records nothing)";
        return false;
    }
    const std::string bytes = EncodeWav16(
        frames->data(), static_cast<std::int64_t>(frames->size() / 2), 2, device.sampleRate());
    if (!fs::WriteFileAtomic(path, bytes)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

std::int64_t Audio::playCount(SoundId sound) {
    AudioState& s = State();
    return s.Data(sound) ? s.bank[sound - 1]->plays : 0;
}

std::int64_t Audio::totalPlays() {
    return State().totalPlays;
}

int Audio::recentCount() {
    return State().recentCount;
}

PlayedSound Audio::recent(int index) {
    AudioState& s = State();
    if (index < 0 || index >= s.recentCount) return {};
    const int oldest = (s.recentNext - s.recentCount + kRecentPlays) % kRecentPlays;
    return s.recent[(oldest + index) % kRecentPlays];
}

std::int64_t Audio::droppedCommands() {
    return State().dropped;
}

void Audio::Reset() {
    AudioState& s = State();
    s.device.reset();  // before the sounds it may be reading
    s.bank.clear();
    s.byPath.clear();
    s.failed.clear();
    s.music = 0;
    s.ducked = false;
    s.effectsOn = s.musicOn = true;
    s.paused = false;
    s.decodingLater = false;
    s.sliceArena.clear();
    s.playArena.clear();
    s.totalPlays = s.dropped = 0;
    s.recentNext = s.recentCount = 0;
}

}  // namespace bh
