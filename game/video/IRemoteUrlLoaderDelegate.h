#pragma once

class ZString;

/// Builds the address of one feeder request, again at every request.
class IRemoteUrlLoaderDelegate {
public:
    virtual ~IRemoteUrlLoaderDelegate() = default;
    /// Autoreleased; empty when no feeder is set, which sends no request.
    virtual ZString* getUrl() = 0;
};

/// A request for one file of the feeder, by id.
class IRemoteFileLoaderDelegate : public IRemoteUrlLoaderDelegate {
public:
    /// The next getUrl asks for this file.
    virtual void setFileId(const ZString* fileId) = 0;
};
