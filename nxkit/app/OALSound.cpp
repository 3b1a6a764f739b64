/*
 * Loads a sound file and keeps its samples in a buffer of the sound backend. The buffer is made
 * either at load or on the first `playableBuffer` call, and both ways decode through `decodeFile`,
 * which also records the format. The backend is looked up at each use, since there may be none.
 */
#include "nxkit/app/OALSound.h"

#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/SoundFile.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

ISoundBackend* currentBackend()
{
    SoundMgr* manager = SoundMgr::instance();
    return manager ? manager->getBackend() : nullptr;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

OALSound* OALSound::createWithFile(const std::string& path)
{
    OALSound* sound = (new OALSound())->initWithFile(path);
    sound->autorelease();
    return sound;
}

OALSound* OALSound::createDecodedOnPlay(const std::string& path)
{
    OALSound* sound = (new OALSound())->initDecodedOnPlay(path);
    sound->autorelease();
    return sound;
}

OALSound* OALSound::initWithFile(const std::string& path)
{
    ZObject::init();
    loop = false;
    SoundSamples samples;
    // A failed decode still returns the object, just without a new buffer.
    if (!decodeFile(path, samples))
        return this;
    if (ISoundBackend* backend = currentBackend())
        buffer = backend->createBuffer(samples);
    return this;
}

OALSound* OALSound::initDecodedOnPlay(const std::string& path)
{
    ZObject::init();
    loop = false;
    // refused now as a sound decoded at load is; the samples are dropped until the first play
    SoundSamples samples;
    // Only a file that decodes gets a pending path, so `playableBuffer` does not try a bad one
    // again.
    if (decodeFile(path, samples))
        pendingPath = path;
    return this;
}

uint32_t OALSound::playableBuffer()
{
    if (pendingPath.empty())
        return buffer;
    const std::string path = std::move(pendingPath);
    // A moved-from string has no guaranteed content, so it is cleared explicitly. The path is gone
    // before decoding starts, so the file gets one attempt and later calls return the held buffer.
    pendingPath.clear();
    ISoundBackend* backend = currentBackend();
    SoundSamples samples;
    if (backend && decodeFile(path, samples))
        buffer = backend->createBuffer(samples);
    return buffer;
}

bool OALSound::decodeFile(const std::string& path, SoundSamples& samples)
{
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Sound, "Cannot read the sound %1", path);
        return false;
    }
    if (!decodeSoundFile(bytes.data(), bytes.size(), path.c_str(), samples))
        return false;
    channels = samples.channels;
    bitsPerChannel = samples.bitsPerChannel;
    // The size of the decoded samples, not of the file.
    dataSize = static_cast<uint32_t>(samples.bytes.size());
    sampleRate = samples.sampleRate;
    return true;
}

void OALSound::dealloc()
{
    ISoundBackend* backend = currentBackend();
    if (backend && buffer != 0) {
        // Channels must let go of the buffer before it is deleted, as OpenAL refuses to delete one
        // still attached to a source.
        backend->stopBuffer(buffer);
        backend->deleteBuffer(buffer);
    }
    ZObject::dealloc();
}
