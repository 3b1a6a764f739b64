#pragma once

#include <AL/alc.h>

/// Where the sound backend's mix goes: the device it makes its context on. The backend owns the device
/// from `openDevice` until it hands it back to `closeDevice`.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// An open device, or null when there is none (audio then stays off).
    virtual ALCdevice* openDevice() = 0;
    /// The attributes of the backend's context on that device; null: the device's own.
    virtual const ALCint* contextAttributes() const { return nullptr; }
    virtual void closeDevice(ALCdevice* device) = 0;
};

/// The system's default device, heard on the speakers (or whatever OpenAL Soft's drivers name).
class SystemSoundOutput : public SoundOutput {
public:
    ALCdevice* openDevice() override { return alcOpenDevice(nullptr); }
    void closeDevice(ALCdevice* device) override { alcCloseDevice(device); }
};
