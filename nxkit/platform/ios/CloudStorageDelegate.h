#pragma once

/// Hears that the cloud key-value store was changed from outside this process.
class CloudStorageDelegate {
public:
    virtual ~CloudStorageDelegate() = default;
    virtual void cloudStorageChanged() = 0;
};
