#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StartupClock.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The threads one striped picture is decoded with, its own included.
int StripThreads() {
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// Decodes PNG bytes whose size header was checked as one picture (not in strips) into an RGBA surface;
// nullptr when they are not a readable image.
SDL_Surface* DecodeWhole(const uint8_t* data, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return nullptr;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return nullptr;
    // A picture with an alpha channel decodes as RGBA already: no second copy of its pixels.
    if (decoded->format->format == SDL_PIXELFORMAT_ABGR8888) return decoded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

// Decodes PNG bytes into an RGBA surface; nullptr when they are not a readable image.
SDL_Surface* DecodeRGBA(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    if (!PngCodec::ReadSize(data, size, w, h)) return nullptr;
    // A large atlas baked in strips decodes them side by side, straight into the surface.
    if (PngCodec::IsStriped(data, size)) {
        if (SDL_Surface* striped = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)) {
            if (PngCodec::DecodeInStrips(data, size, static_cast<uint8_t*>(striped->pixels),
                                         size_t(striped->pitch), StripThreads()))
                return striped;
            SDL_FreeSurface(striped);
        }
    }
    return DecodeWhole(data, size);
}

uint64_t gNextSerial = 1;
uint64_t gFrame = 1;
bool gPicturesChanged = false;  // a PNG picture was uploaded or let go of since the last trim
// The PNG pictures with a GPU copy, which TrimUploads may let go of. Main thread only. Never destroyed:
// pictures held by other statics (the sprite caches) go after every destructor of this file has run.
std::vector<Texture*>& gUploaded = *[] {
    auto* uploaded = new std::vector<Texture*>();
    uploaded->reserve(256);  // no frame grows it
    return uploaded;
}();
// The pictures to upload ahead, in the order asked for. Main thread only; never destroyed, as above.
std::vector<Texture*>& gPending = *new std::vector<Texture*>();
std::atomic<uint64_t> gDecoded{0};

}  // namespace

// A PNG picture being decoded: the bytes in, the pixels (a surface, or the rows of a texture's memory it
// was given) and the mask of fully opaque pixels out.
struct Texture::Decode {
    std::vector<uint8_t> png;
    SDL_Surface* surface = nullptr;
    uint8_t* into = nullptr;  // width by height RGBA rows, pitch bytes apart
    int width = 0, height = 0, pitch = 0;
    bool decoded = false;        // into holds the picture
    std::vector<uint64_t> mask;  // one bit per pixel, rows of (width + 63) / 64 words
    bool started = false, done = false;

    ~Decode() {
        if (surface) SDL_FreeSurface(surface);
    }
    void Run() {
        gDecoded.fetch_add(1, std::memory_order_relaxed);
        if (into) {
            decoded = DecodeInto();
            if (decoded) Mask(into, width, height, pitch);
            return;
        }
        surface = DecodeRGBA(png.data(), png.size());
        if (surface)
            Mask(static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
    }
    bool DecodeInto() {
        int w = 0, h = 0;
        if (!PngCodec::ReadSize(png.data(), png.size(), w, h) || w != width || h != height) return false;
        if (PngCodec::IsStriped(png.data(), png.size()) &&
            PngCodec::DecodeInStrips(png.data(), png.size(), into, size_t(pitch), StripThreads()))
            return true;
        // Strips that did not check out are not decoded twice.
        SDL_Surface* decodedSurface = DecodeWhole(png.data(), png.size());
        if (!decodedSurface) return false;
        const bool fits = decodedSurface->w == width && decodedSurface->h == height;
        for (int y = 0; fits && y < height; ++y)
            std::memcpy(into + size_t(y) * size_t(pitch),
                        static_cast<const uint8_t*>(decodedSurface->pixels) +
                            size_t(y) * size_t(decodedSurface->pitch),
                        size_t(width) * 4);
        SDL_FreeSurface(decodedSurface);
        return fits;
    }
    // A bit per pixel (a 32nd of the picture) tells the renderer which regions need no blending.
    void Mask(const uint8_t* pixels, int w, int h, int rowBytes) {
        const int words = (w + 63) / 64;
        mask.assign(size_t(words) * size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = pixels + size_t(y) * size_t(rowBytes);
            uint64_t* bits = &mask[size_t(y) * size_t(words)];
            for (int x = 0; x < w; ++x)
                if (row[size_t(x) * 4 + 3] == 255) bits[x / 64] |= uint64_t(1) << (x % 64);
        }
    }
};

namespace {

// A few threads that decode PNG pictures, so that the pictures one frame needs decode side by side. A
// picture wanted before a thread took it up is decoded by the one who wants it.
class DecodePool {
public:
    // Made once and never destroyed: pictures held by other statics may still go after every destructor
    // of this file has run, and the threads only ever wait for work.
    static DecodePool& Get() {
        static DecodePool* pool = new DecodePool();
        return *pool;
    }

    // False when the pictures decoded ahead and not yet uploaded already take the bytes allowed: the
    // picture is then decoded when it is uploaded, so a frame of many large pictures does not hold them all
    // twice at once.
    bool Submit(std::shared_ptr<Texture::Decode> job, size_t bytes) {
        std::lock_guard lock(_mutex);
        if (!AdmitsLocked(bytes)) return false;
        _aheadBytes += bytes;
        StartThreads();
        _queue.push_back(std::move(job));
        _work.notify_one();
        return true;
    }

    // The job is done and its picture can be taken without waiting.
    bool Done(const Texture::Decode& job) {
        std::lock_guard lock(_mutex);
        return job.done;
    }

    // The picture decoded ahead was taken for its upload.
    void Taken(size_t bytes) {
        std::lock_guard lock(_mutex);
        _aheadBytes -= std::min(bytes, _aheadBytes);
    }

    // A job nobody waits for any more: its picture went before a thread took it up.
    void Cancel(const Texture::Decode& job) {
        std::lock_guard lock(_mutex);
        if (!job.started) Unqueue(job);
    }

    // Drops what waits for a thread and waits for what the threads decode now. What was dropped is decoded
    // by whoever wants it, as a job no thread took up.
    void Drain() {
        std::unique_lock lock(_mutex);
        _queue.clear();
        _done.wait(lock, [&] { return _running == 0; });
    }

    // The job done: here when no thread has started it, else once its thread has finished it.
    void Finish(Texture::Decode& job) {
        std::unique_lock lock(_mutex);
        if (!job.started) {
            job.started = true;
            Unqueue(job);
            lock.unlock();
            job.Run();
            lock.lock();
            job.done = true;
            return;
        }
        _done.wait(lock, [&] { return job.done; });
    }

    size_t Ahead() {
        std::lock_guard lock(_mutex);
        return _aheadBytes;
    }

    // A thread decodes the job now.
    bool Running(const Texture::Decode& job) {
        std::lock_guard lock(_mutex);
        return job.started && !job.done;
    }

    // Whether a picture of bytes would be taken now (only the main thread submits).
    bool Admits(size_t bytes) {
        std::lock_guard lock(_mutex);
        return AdmitsLocked(bytes);
    }

    // The threads start with the first renderer, so that no frame pays for them.
    void Start() {
        std::lock_guard lock(_mutex);
        StartThreads();
    }

private:
    bool AdmitsLocked(size_t bytes) const { return _aheadBytes + bytes <= AheadBytes || _aheadBytes == 0; }
    // Under the lock.
    void StartThreads() {
        if (!_threads.empty()) return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { Work(); });
    }
    // Under the lock.
    void Unqueue(const Texture::Decode& job) {
        std::erase_if(_queue,
                      [&](const std::shared_ptr<Texture::Decode>& queued) { return queued.get() == &job; });
    }

    void Work() {
        std::unique_lock lock(_mutex);
        while (true) {
            _work.wait(lock, [&] { return !_queue.empty(); });
            std::shared_ptr<Texture::Decode> job = std::move(_queue.front());
            _queue.pop_front();
            job->started = true;
            ++_running;
            lock.unlock();
            job->Run();
            lock.lock();
            job->done = true;
            --_running;
            _done.notify_all();
            // The texture may have let go of the job meanwhile: its pixels go with it, outside the lock.
            if (job.use_count() == 1) {
                lock.unlock();
                job.reset();
                lock.lock();
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _work, _done;
    std::deque<std::shared_ptr<Texture::Decode>> _queue;
    std::vector<std::thread> _threads;
    static constexpr size_t AheadBytes = size_t(32) << 20;
    size_t _aheadBytes = 0;
    int _running = 0;  // jobs a thread decodes now
};

}  // namespace

Texture::Texture() : _serial(gNextSerial++) {}

std::shared_ptr<Texture> Texture::FromPNGBytes(const uint8_t* data, size_t size,
                                               const std::string& nameForLog) {
    return FromPNG(std::vector<uint8_t>(data, data + size), nameForLog);
}

std::shared_ptr<Texture> Texture::FromPNG(std::vector<uint8_t> png, const std::string& nameForLog,
                                          PngSource source) {
    // The header is enough to know the picture is one; the pixels are decoded once, when it is uploaded.
    int width = 0, height = 0;
    if (!PngCodec::ReadSize(png.data(), png.size(), width, height)) {
        Log::Error("Could not read the picture '" + nameForLog + "': not a readable PNG");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->_name = nameForLog;
    texture->_width = width;
    texture->_height = height;
    texture->_png = std::move(png);
    texture->_source = std::move(source);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPNGSource(int width, int height, const std::string& nameForLog,
                                                PngSource source) {
    if (width <= 0 || height <= 0 || !source) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->_name = nameForLog;
    texture->_width = width;
    texture->_height = height;
    texture->_source = std::move(source);
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    auto read = [path]() -> std::optional<std::vector<uint8_t>> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto bytes = read();
    if (!bytes) {
        Log::Error("Could not open the picture '" + path + "'");
        return nullptr;
    }
    return FromPNG(std::move(*bytes), path, read);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             const std::string& nameForLog) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Could not make the picture '" + nameForLog + "': bad size");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->_name = nameForLog;
    texture->_width = width;
    texture->_height = height;
    size_t bytes = size_t(width) * size_t(height) * 4;
    if (rgba)
        texture->_pixels.assign(rgba, rgba + bytes);
    else
        texture->_pixels.assign(bytes, 0);
    return texture;
}

Texture::~Texture() {
    if (_pending) std::erase(gPending, this);
    ReleaseGpu();
}

void Texture::DropDecode() {
    if (_decode) {
        DecodePool& pool = DecodePool::Get();
        pool.Cancel(*_decode);
        // A thread decoding into the texture finishes first; one decoding into a surface of its own frees it
        // when it is done.
        bool running = pool.Running(*_decode);
        if (running && _made) {
            pool.Finish(*_decode);
            running = false;
        }
        // Without a way to read them again, the bytes stay for the next decoding.
        if (!running && !_source && _png.empty()) _png = std::move(_decode->png);
        pool.Taken(PixelBytes());
        _decode.reset();
    }
    Renderer* r = Renderer::Current();
    if (_made && r && r->Id() == _rendererId) SDL_DestroyTexture(_made);
    _made = nullptr;
}

void Texture::StartDecoding() {
    DecodePool::Get().Start();
}

void Texture::FinishDecoding() {
    DecodePool::Get().Drain();
}

void Texture::ReleaseGpu() {
    DropDecode();
    // A renderer that is gone took its textures with it; only a live one may free ours.
    Renderer* r = Renderer::Current();
    if (_sdl && r && r->Id() == _rendererId) SDL_DestroyTexture(_sdl);
    if (_sdl && _pixels.empty()) std::erase(gUploaded, this);
    _sdl = nullptr;
}

size_t Texture::AheadBytes() {
    return DecodePool::Get().Ahead();
}

size_t Texture::DropAhead(size_t bytes) {
    size_t freed = 0;
    for (Texture* t : gPending) {
        if (freed >= bytes) break;
        if (!t->_decode || t->_sdl || DecodePool::Get().Running(*t->_decode)) continue;
        t->DropDecode();
        freed += t->PixelBytes();
    }
    return freed;
}

size_t Texture::UploadedPngBytes() {
    size_t bytes = 0;
    for (const Texture* t : gUploaded) bytes += t->PixelBytes();
    return bytes;
}

uint64_t Texture::PicturesDecoded() {
    return gDecoded.load(std::memory_order_relaxed);
}

void Texture::DrawnFromCopy() {
    if (_lastDrawn == gFrame) _lastDrawn = gFrame - 1;
}

void Texture::MakeRoom(size_t bytes, size_t budgetBytes) {
    size_t held = UploadedPngBytes();
    while (held + bytes > budgetBytes) {
        Texture* oldest = nullptr;
        for (Texture* t : gUploaded)
            // Pictures uploaded ahead and not shown yet go last: the scene is about to show them.
            if (t->_lastDrawn != gFrame &&
                (!oldest ||
                 (oldest->_unshown != t->_unshown ? oldest->_unshown : t->_lastDrawn < oldest->_lastDrawn)))
                oldest = t;
        if (!oldest) return;
        held -= oldest->PixelBytes();
        oldest->ReleaseGpu();
        gPicturesChanged = true;
    }
}

void Texture::TrimUploads(size_t budgetBytes) {
    MakeRoom(0, budgetBytes);
#if defined(__GLIBC__)
    // Decoding leaves blocks of tens of megabytes free in the C library's heaps (those of the decoding
    // threads too), which it would keep resident for good: they go back to the system after a frame that
    // changed the pictures, not after every frame, whose own passing buffers are better kept.
    if (gPicturesChanged) malloc_trim(0);
#endif
    gPicturesChanged = false;
    ++gFrame;
}

void Texture::UpdatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (_pixels.empty() || !rgba) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_width, x + w), y1 = std::min(_height, y + h);
    for (int row = y0; row < y1; ++row)
        std::memcpy(&_pixels[(size_t(row) * _width + x0) * 4], rgba + (size_t(row - y) * w + (x0 - x)) * 4,
                    size_t(x1 - x0) * 4);
    _stale = true;
    ++_version;
}

void Texture::Resize(int width, int height) {
    if (_pixels.empty() || width < _width || height < _height) return;
    std::vector<uint8_t> grown(size_t(width) * height * 4, 0);
    for (int row = 0; row < _height; ++row)
        std::memcpy(&grown[size_t(row) * width * 4], &_pixels[size_t(row) * _width * 4], size_t(_width) * 4);
    _pixels.swap(grown);
    _width = width;
    _height = height;
    ++_version;
    ReleaseGpu();
    _failed = false;
}

bool Texture::RegionOpaque(int x, int y, int w, int h) const {
    if (_opaqueMask.empty() || w <= 2 || h <= 2 || x < 0 || y < 0 || x + w > _width || y + h > _height)
        return false;
    // The atlas packer softens the outermost pixels of a picture against its neighbours; they are not
    // part of the picture itself.
    ++x, ++y, w -= 2, h -= 2;
    for (int row = y; row < y + h; ++row) {
        const uint64_t* bits = &_opaqueMask[size_t(row) * size_t(_maskWords)];
        for (int col = x; col < x + w;) {
            const int bit = col % 64, take = std::min(64 - bit, x + w - col);
            const uint64_t want = (take == 64 ? ~uint64_t(0) : ((uint64_t(1) << take) - 1)) << bit;
            if ((bits[col / 64] & want) != want) return false;
            col += take;
        }
    }
    return true;
}

void Texture::SetBlending(bool blend) {
    if (!_sdl || blend == _blending) return;
    SDL_SetTextureBlendMode(_sdl, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    _blending = blend;
}

bool Texture::HavePng() {
    if (!_png.empty()) return true;
    if (!_source || !_pixels.empty()) return false;
    auto bytes = _source();
    int width = 0, height = 0;
    // What is read again must still be the picture it was.
    if (!bytes || !PngCodec::ReadSize(bytes->data(), bytes->size(), width, height) || width != _width ||
        height != _height)
        return false;
    _png = std::move(*bytes);
    return true;
}

bool Texture::UploadCurrent() const {
    Renderer* r = Renderer::Current();
    return _sdl && r && _rendererId == r->Id() && _resetCount == r->ResetCount();
}

void Texture::Wanted() {
    _lastDrawn = gFrame;
}

void Texture::Prepare() {
    if (_decode || _failed || !_pixels.empty() || UploadCurrent() || !HavePng()) return;
    // A copy on another renderer, or from before a reset, goes: the one made now takes its place.
    if (_sdl) ReleaseGpu();
    // No decoding thread takes it while those decoded ahead already hold enough, nor while the pictures
    // held would leave it no room in the renderer's budget: it is decoded when uploaded.
    Renderer* r = Renderer::Current();
    if (!DecodePool::Get().Admits(PixelBytes()) ||
        (r && UploadedPngBytes() + PixelBytes() > r->PictureRoom()))
        return;
    auto decode = std::make_shared<Decode>();
    decode->png = std::move(_png);
    if (r && r->Ok() && r->Software() && !_made) MakeInto(*decode, *r);
    if (DecodePool::Get().Submit(decode, PixelBytes())) {
        _decode = std::move(decode);
    } else {
        _png = std::move(decode->png);
        if (_made) {
            SDL_DestroyTexture(_made);
            _made = nullptr;
        }
    }
}

bool Texture::MakeInto(Decode& decode, Renderer& renderer) {
    // The software renderer's texture is plain memory: the picture is decoded straight into it, not beside
    // it and copied.
    _made = SDL_CreateTexture(renderer.Sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, _width,
                              _height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!_made || SDL_LockTexture(_made, nullptr, &pixels, &pitch) != 0) {
        if (_made) SDL_DestroyTexture(std::exchange(_made, nullptr));
        return false;
    }
    decode.into = static_cast<uint8_t*>(pixels);
    decode.pitch = pitch;
    decode.width = _width;
    decode.height = _height;
    _rendererId = renderer.Id();
    _resetCount = renderer.ResetCount();
    return true;
}

size_t Texture::UploadBytes() const {
    if (_decode) return _made ? 0 : PixelBytes();
    const Renderer* r = Renderer::Current();
    return r && r->Software() ? PixelBytes() : 2 * PixelBytes();
}

void Texture::UploadAhead() {
    if (_pending || _failed || UploadCurrent()) return;
    Prepare();
    _pending = true;
    gPending.push_back(this);
}

size_t Texture::PendingUploads() {
    return gPending.size();
}

size_t Texture::PendingUploadBytes() {
    for (Texture* t : gPending)
        if (!t->UploadCurrent() && !t->_failed && (!t->_decode || DecodePool::Get().Done(*t->_decode)))
            return t->UploadBytes();
    return 0;
}

void Texture::UploadPending(size_t budgetBytes) {
    Renderer* r = Renderer::Current();
    if (!r || !r->Ok()) return;
    for (size_t i = 0; i < gPending.size();) {
        Texture* t = gPending[i];
        auto drop = [&] {
            t->_pending = false;
            gPending.erase(gPending.begin() + long(i));
        };
        // Already on the screen, or not to be had.
        if (t->UploadCurrent() || t->_failed) {
            drop();
            continue;
        }
        if (!t->_decode) t->Prepare();
        if (!t->_decode && t->_pixels.empty()) {
            // No decoding thread took it (they hold enough decoded pictures): a later frame tries again.
            if (t->_png.empty())
                drop();
            else
                ++i;
            continue;
        }
        if (t->_decode && !DecodePool::Get().Done(*t->_decode)) {
            ++i;
            continue;
        }
        // As when drawn: the decoded pixels and the GPU copy may exist side by side for a moment.
        if (UploadedPngBytes() + t->UploadBytes() > budgetBytes) return;
        drop();
        t->SdlTexture();
        t->_unshown = t->_sdl != nullptr;
        return;
    }
}

SDL_Texture* Texture::SdlTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !r->Ok()) return nullptr;
    _unshown = false;
    if ((_sdl || _made) && (_rendererId != r->Id() || _resetCount != r->ResetCount())) {
        ReleaseGpu();
        _failed = false;
    }
    if (_sdl && _stale && !_pixels.empty()) {
        SDL_UpdateTexture(_sdl, nullptr, _pixels.data(), _width * 4);
        _stale = false;
    }
    _lastDrawn = gFrame;
    if (_sdl || _failed) return _sdl;

    SDL_Surface* surface = nullptr;
    if (_decode || HavePng()) {
        StartupClock::Span span("pictures");
        std::shared_ptr<Decode> decode = std::move(_decode);
        if (decode) {
            DecodePool::Get().Finish(*decode);
            DecodePool::Get().Taken(PixelBytes());
        } else {
            decode = std::make_shared<Decode>();
            decode->png = std::move(_png);
            if (r->Software() && !_made) MakeInto(*decode, *r);
            decode->Run();
        }
        surface = std::exchange(decode->surface, nullptr);
        _opaqueMask = std::move(decode->mask);
        _maskWords = (_width + 63) / 64;
        // Without a way to read them again, the bytes stay for the next reset.
        if (!_source) _png = std::move(decode->png);
        if (_made) {
            SDL_UnlockTexture(_made);
            if (decode->decoded) {
                _sdl = std::exchange(_made, nullptr);
            } else {
                SDL_DestroyTexture(std::exchange(_made, nullptr));
                _opaqueMask.clear();
            }
        }
    } else if (!_pixels.empty()) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), _width, _height, 32, _width * 4,
                                                     SDL_PIXELFORMAT_ABGR8888);
    }
    if (surface) {
        if (surface->w != _width || surface->h != _height) {
            // The header promised another size than the pixels have: the picture is broken.
            SDL_FreeSurface(surface);
            surface = nullptr;
            _opaqueMask.clear();
        }
    }
    if (surface) {
        if (!_sdl) _sdl = SDL_CreateTextureFromSurface(r->Sdl(), surface);
        SDL_FreeSurface(surface);
    }
    if (!_sdl) {
        _failed = true;
        Log::Error("Could not upload the picture '" + _name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    _blending = true;
    SDL_SetTextureScaleMode(_sdl, SDL_ScaleModeLinear);
    _rendererId = r->Id();
    _resetCount = r->ResetCount();
    _stale = false;
    if (_pixels.empty()) {
        gUploaded.push_back(this);
        gPicturesChanged = true;
    }
    return _sdl;
}

}  // namespace engine
