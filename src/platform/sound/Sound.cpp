/*
 * Loads sounds and plays them through SDL_mixer. Loading opens the audio device if needed, then
 * either decodes an effect into a chunk or sets up music to stream from the kept bytes; playing
 * hands these to the mixer and returns a channel object. One shared device record holds the output
 * format and a table of which channel object occupies each mixer channel, plus the current music.
 * The mixer's finish callbacks, `stop` and `isPlaying` meet in that table under its mutex, and a
 * channel acts on the mixer only while the table still names it.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/SoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

namespace platform::sound {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// Sample frames mixed at a time: 1024 / 44100 is about 23 ms, which bounds how promptly a play or
// stop is heard.
constexpr int CHUNK_SIZE = 1024;
// Effects that can sound at once; while all 32 are busy, a further play gets a channel that is
// already finished.
constexpr int MIXER_CHANNELS = 32;

struct Device {
    bool tried = false;
    bool open = false;
    // The three format fields hold what is asked for until `open` replaces them with what the
    // device really gave.
    int frequency = FREQUENCY;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = OUTPUT_CHANNELS;
    std::mutex mutex; // guards the tables below, never held while calling into the mixer
    std::vector<std::shared_ptr<SoundChannel>> effects;
    std::shared_ptr<SoundChannel> music;

    // At the process's end the tables go while sounds may still play: freeing a playing chunk
    // makes the mixer report its channel finished, into the table being destroyed. Unhooked
    // and halted first, the mixer reports nothing.
    ~Device() {
        if (!open) return;
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
};

Device& device() {
    static Device d;
    return d;
}


} // namespace

bool SoundSystem::open() {
    // Sounds may be decoded on worker threads; the first of them opens the device.
    static std::mutex opening;
    std::lock_guard lock(opening);
    Device& d = device();
    // The first attempt settles the answer, failure included, until `shutdown` clears `tried`.
    if (d.tried) return d.open;
    d.tried = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(MIXER_CHANNELS);
    // The device may grant another rate or format than asked, and all byte offsets and lengths are
    // worked out from the real one.
    Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
    // The table has its slots before the callback that indexes it is installed.
    d.effects.assign(MIXER_CHANNELS, nullptr);
    Mix_ChannelFinished(SoundSystem::channelFinished);
    Mix_HookMusicFinished(SoundSystem::musicFinished);
    d.open = true;
    return true;
}

namespace {

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 1.7 is
// clamped to 1 and gives 128.
int toMixerVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

bool isOggStream(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// An Ogg Vorbis effect decoded here rather than by the mixer's loader, which holds the audio
// device locked for the whole decode: every play, stop and free on the main thread would wait
// for a decode running on a worker. The same decoder and the same conversion to the device's
// format as the mixer's, so the same samples.
Mix_Chunk* decodeOggEffect(const std::vector<std::uint8_t>& bytes, const Device& d) {
    struct Reader {
        const std::vector<std::uint8_t>& bytes;
        std::size_t at = 0;
    } reader{bytes};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* into, std::size_t size, std::size_t count, void* source) -> std::size_t {
        auto& r = *static_cast<Reader*>(source);
        if (size == 0) return 0;
        // Only whole items are handed over, as with `fread`: with 10 bytes left and a size of 1, a
        // request for 8192 gives 10, and the next gives 0, the end of the stream.
        const std::size_t n = std::min(count, (r.bytes.size() - r.at) / size);
        std::memcpy(into, r.bytes.data() + r.at, n * size);
        r.at += n * size;
        return n;
    };
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) -> int {
        auto& r = *static_cast<Reader*>(source);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r.at) : ogg_int64_t(r.bytes.size());
        // Standing exactly at the end is allowed, since the decoder seeks there to find the
        // stream's length. A refused seek leaves the position as it was.
        if (base + offset < 0 || base + offset > ogg_int64_t(r.bytes.size())) return -1;
        r.at = std::size_t(base + offset);
        return 0;
    };
    callbacks.tell_func = [](void* source) -> long { return long(static_cast<Reader*>(source)->at); };
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        throw SoundError("Cannot decode sound: not an Ogg Vorbis stream");
    // Made only once the stream is open, so that every later exit, thrown or not, releases the
    // converter and the decoder.
    struct Decoding {
        OggVorbis_File& file;
        SDL_AudioStream* stream = nullptr;
        ~Decoding() {
            if (stream) SDL_FreeAudioStream(stream);
            ov_clear(&file);
        }
    } decoding{file};
    // The samples go straight into the buffer the chunk keeps, sized from the stream's length
    // at the device's rate: no second copy of a long sound on the way.
    struct Samples {
        Uint8* data = nullptr;
        std::size_t size = 0, capacity = 0;
        // Frees the buffer when decoding throws; after success `data` is null, as the chunk has
        // taken it over.
        ~Samples() { SDL_free(data); }
        void reserve(std::size_t wanted) {
            if (wanted <= capacity) return;
            // A failed `SDL_realloc` leaves the old block valid, so `data` keeps it for the
            // destructor to free.
            auto* grown = static_cast<Uint8*>(SDL_realloc(data, wanted));
            if (!grown) throw SoundError("Cannot decode sound: out of memory");
            data = grown;
            capacity = wanted;
        }
    } samples;
    // Bytes of one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4.
    const int frameBytes = SDL_AUDIO_BITSIZE(d.format) / 8 * d.channels;
    if (const vorbis_info* info = ov_info(&file, -1); info && info->rate > 0) {
        // The total may be negative when unknown; the buffer then starts empty and grows by half
        // as needed. For 22050 frames at 22050 Hz on a 44100 Hz device, (44100 + 1024) * 4
        // reserves 180496 bytes, the 1024 frames being headroom for rounding.
        const ogg_int64_t frames = ov_pcm_total(&file, -1);
        if (frames > 0)
            samples.reserve(std::size_t((double(frames) * d.frequency / info->rate + 1024) * frameBytes));
    }
    const auto drain = [&] {
        const int available = SDL_AudioStreamAvailable(decoding.stream);
        if (available <= 0) return;
        if (samples.size + std::size_t(available) > samples.capacity)
            samples.reserve(std::max(samples.size + std::size_t(available), samples.capacity + samples.capacity / 2));
        samples.size += std::size_t(std::max(0, SDL_AudioStreamGet(decoding.stream, samples.data + samples.size, available)));
    };
    // A chained file may change its rate or channels at a new section: the stream is made anew.
    int section = -1, rate = 0, channels = 0;
    char buffer[8192];
    for (;;) {
        int now = 0;
        // Asks for signed 16-bit samples in the machine's own byte order, which is what
        // AUDIO_S16SYS promises the converter below.
        const long got = ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &now);
        if (got == 0) break;
        if (got < 0) throw SoundError("Cannot decode sound: damaged Ogg Vorbis data");
        // `section` starts at -1, so the first block always gets here and the converter exists
        // before any samples are put into it.
        if (now != section) {
            section = now;
            const vorbis_info* info = ov_info(&file, -1);
            if (!info) throw SoundError("Cannot decode sound: damaged Ogg Vorbis data");
            if (!decoding.stream || int(info->rate) != rate || info->channels != channels) {
                if (decoding.stream) {
                    // The converter holds back a tail of samples while resampling; flushing and
                    // draining first keeps the end of the old section.
                    SDL_AudioStreamFlush(decoding.stream);
                    drain();
                    SDL_FreeAudioStream(decoding.stream);
                }
                rate = int(info->rate);
                channels = info->channels;
                decoding.stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), rate, d.format, Uint8(d.channels), d.frequency);
                if (!decoding.stream) throw SoundError(std::string("Cannot decode sound: ") + SDL_GetError());
            }
        }
        if (SDL_AudioStreamPut(decoding.stream, buffer, int(got)) != 0)
            throw SoundError(std::string("Cannot decode sound: ") + SDL_GetError());
        drain();
    }
    if (!decoding.stream) throw SoundError("Cannot decode sound: no samples");
    SDL_AudioStreamFlush(decoding.stream);
    drain();
    // The mixer frees a chunk it did not load itself the same way as its own.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) throw SoundError("Cannot decode sound: out of memory");
    // Makes sure there is a block even when no samples came out, so that the chunk never carries a
    // null buffer.
    samples.reserve(1);
    // Gives back the unused headroom; should shrinking fail, the larger block is kept and serves
    // as well.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(samples.data, std::max<std::size_t>(samples.size, 1))))
        samples.data = fitted;
    // With 1, `Mix_FreeChunk` frees the samples along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = std::exchange(samples.data, nullptr);
    chunk->alen = Uint32(samples.size);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

// What the mixer made of the bytes: a chunk for an effect, music for music, and neither when no
// device was open at loading.
struct Sound::Private {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    SDL_RWops* musicSource = nullptr;
};

// Only sets a flag. The slot keeps its channel until another play takes it, because letting go
// here could free a chunk, and SDL_mixer must not be called from its own callback.
void SoundSystem::channelFinished(int channel) {
    Device& d = device();
    std::lock_guard lock(d.mutex);
    if (channel >= 0 && channel < static_cast<int>(d.effects.size()) && d.effects[channel])
        d.effects[channel]->_finished = true;
}

void SoundSystem::musicFinished() {
    Device& d = device();
    std::lock_guard lock(d.mutex);
    if (d.music) d.music->_finished = true;
}

Sound::Sound(Kind kind, std::vector<std::uint8_t> bytes)
    : _kind(kind), _bytes(std::move(bytes)), _p(std::make_unique<Private>()) {}

// Runs before the members go, so music is freed while the bytes it streams from still exist.
Sound::~Sound() {
    if (_p->chunk) Mix_FreeChunk(_p->chunk);
    if (_p->music) Mix_FreeMusic(_p->music);
}

std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path, Kind kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundError("Cannot open sound " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), kind);
}

std::shared_ptr<Sound> Sound::fromBytes(std::vector<std::uint8_t> bytes, Kind kind) {
    if (bytes.empty()) throw SoundError("Empty sound");
    // The bytes move into the sound before decoding, since SDL_RWFromConstMem makes no copy and
    // music reads from them as long as it lives.
    std::shared_ptr<Sound> sound(new Sound(kind, std::move(bytes)));
    if (!SoundSystem::open()) return sound; // silent, but the file is kept for when a device appears
    if (kind == Kind::EFFECT && isOggStream(sound->_bytes)) {
        sound->_p->chunk = decodeOggEffect(sound->_bytes, device());
    } else if (kind == Kind::EFFECT) {
        SDL_RWops* rw = SDL_RWFromConstMem(sound->_bytes.data(), static_cast<int>(sound->_bytes.size()));
        // The 1 has the mixer close `rw` itself, whether or not the load succeeds.
        sound->_p->chunk = Mix_LoadWAV_RW(rw, 1);
        if (!sound->_p->chunk) throw SoundError(std::string("Cannot decode sound: ") + Mix_GetError());
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(sound->_bytes.data(), static_cast<int>(sound->_bytes.size()));
        sound->_p->music = Mix_LoadMUS_RW(rw, 1);
        if (!sound->_p->music) throw SoundError(std::string("Cannot decode music: ") + Mix_GetError());
    }
    return sound;
}

double Sound::lengthMs() const {
    if (!_p->chunk) return 0;
    const Device& d = device();
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(d.format) / 8 * d.channels;
    // At 44100 Hz in 16-bit stereo, 176400 bytes / 4 is 44100 frames, or 1000 ms.
    return 1000.0 * _p->chunk->alen / bytesPerFrame / d.frequency;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
    // The channel holds this reference, so the sound outlives its last outside owner while it
    // plays.
    auto self = shared_from_this();
    Device& d = device();
    if (!d.open || (!_p->chunk && !_p->music)) {
        auto silent = std::shared_ptr<SoundChannel>(new SoundChannel(self, -1, _kind == Kind::MUSIC, volume));
        silent->_finished = true;
        return silent;
    }
    if (_kind == Kind::MUSIC) {
        auto channel = std::shared_ptr<SoundChannel>(new SoundChannel(self, -1, true, volume));
        std::shared_ptr<SoundChannel> previous;
        {
            std::lock_guard lock(d.mutex);
            previous = d.music;
            // Emptied before the mixer is called, so a finish report for the old music cannot mark
            // the new one; the old channel is marked by hand below.
            d.music = nullptr;
        }
        if (previous) previous->_finished = true;
        Mix_VolumeMusic(toMixerVolume(volume));
        // Mix_PlayMusic counts plays, not repeats, so `loops` 2 becomes 3; Mix_PlayChannel, used
        // for effects, counts repeats and takes `loops` unchanged.
        if (Mix_PlayMusic(_p->music, loops < 0 ? -1 : loops + 1) != 0) {
            channel->_finished = true;
            return channel;
        }
        if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
        std::lock_guard lock(d.mutex);
        d.music = channel;
        return channel;
    }
    Mix_Chunk* chunk = _p->chunk;
    Mix_Chunk* part = nullptr;
    if (startMs > 0) {
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(d.format) / 8 * d.channels;
        // Cut to whole frames before multiplying, so playback never starts inside a frame: 10.01
        // ms is 441.44 frames, cut to 441, or byte 1764.
        const Uint32 offset = static_cast<Uint32>(startMs / 1000.0 * d.frequency) * bytesPerFrame;
        if (offset >= chunk->alen) {
            auto done = std::shared_ptr<SoundChannel>(new SoundChannel(self, -1, false, volume));
            done->_finished = true;
            return done;
        }
        // Points into the whole effect's samples without copying them; freeing this chunk leaves
        // them alone.
        part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        chunk = part;
    }
    const int mixerChannel = Mix_PlayChannel(-1, chunk, loops < 0 ? -1 : loops);
    auto channel = std::shared_ptr<SoundChannel>(new SoundChannel(self, mixerChannel, false, volume));
    if (mixerChannel < 0) {
        // No channel object owns the part yet, so it is freed here.
        if (part) Mix_FreeChunk(part);
        channel->_finished = true;
        return channel;
    }
    Mix_Volume(mixerChannel, toMixerVolume(volume));
    // A part-way chunk lives as long as the channel, which the table keeps while it plays.
    if (part) channel->_partChunk = std::shared_ptr<Mix_Chunk>(part, Mix_FreeChunk);
    {
        std::lock_guard lock(d.mutex);
        if (mixerChannel < static_cast<int>(d.effects.size())) d.effects[mixerChannel] = channel;
    }
    // A very short sound can end before the table names its channel, and its finish report then
    // misses it; asking the mixer afterwards catches that.
    if (!Mix_Playing(mixerChannel)) channel->_finished = true;
    return channel;
}

SoundChannel::SoundChannel(std::shared_ptr<const Sound> sound, int mixerChannel, bool music, double volume)
    : _sound(std::move(sound)), _mixerChannel(mixerChannel), _music(music), _volume(std::clamp(volume, 0.0, 1.0)) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    // The volume is remembered either way, but the mixer channel may by now belong to another
    // sound.
    if (!isPlaying()) return;
    if (_music)
        Mix_VolumeMusic(toMixerVolume(_volume));
    else
        Mix_Volume(_mixerChannel, toMixerVolume(_volume));
}

// Mixer channel numbers are reused, so being the object in the slot, and not just having a number,
// is what counts.
bool SoundChannel::isPlaying() const {
    if (_finished) return false;
    Device& d = device();
    std::lock_guard lock(d.mutex);
    if (_music) return d.music.get() == this;
    return _mixerChannel >= 0 && _mixerChannel < static_cast<int>(d.effects.size()) &&
           d.effects[_mixerChannel].get() == this;
}

void SoundChannel::stop() {
    // The lock taken by `isPlaying` is released before halting: the halt can run the finish
    // callback on this very thread, which takes the same mutex.
    if (!isPlaying()) return;
    if (_music)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(_mixerChannel);
    _finished = true;
    Device& d = device();
    // Declared before the lock so that it is destroyed after the unlock: the last reference to the
    // music may go with it, and freeing music calls the mixer.
    std::shared_ptr<SoundChannel> released;
    std::lock_guard lock(d.mutex);
    if (_music && d.music.get() == this) released = std::move(d.music);
}

// Asking opens the device if that has not been tried yet.
bool SoundSystem::isAvailable() { return open(); }

void SoundSystem::shutdown() {
    Device& d = device();
    if (!d.open) return;
    // Halted before the lock is taken, since halting runs the callbacks that need it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    {
        std::lock_guard lock(d.mutex);
        d.effects.assign(d.effects.size(), nullptr);
        d.music = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    d.open = false;
    // Lets the next use try to open the device again.
    d.tried = false;
}

} // namespace platform::sound
