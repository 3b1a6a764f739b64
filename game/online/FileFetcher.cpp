/*
 * Downloads a list of named files one after another into the caches directory, using a single
 * loader. Each answer is stored if it is usable, and then the next name is taken; a failed file is
 * passed over without a retry. The end of the list triggers the callback whatever the outcome of
 * the single files.
 */
#include "game/online/FileFetcher.h"

#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNative.h"

namespace {

const char* const kFileFetcherTag = "FileFetcher";
constexpr size_t kMaxNameLength = 128;

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '.' ||
           c == '_' || c == '-';
}

} // namespace

std::string FileFetcher::defaultTemplate()
{
    return DATA_FILES_URL ? DATA_FILES_URL->getUtf8String() : std::string();
}

bool FileFetcher::isSafeFileName(const std::string& name)
{
    // A leading dot is refused and a slash is not in the set, so "levels_2.xml" passes while ".."
    // and "a/b" fail.
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.')
        return false;
    for (const char c : name) {
        if (!isNameCharacter(c))
            return false;
    }
    return true;
}

void FileFetcher::fetch(ZArray<ZString>* list, int32_t release)
{
    fetchWithTemplate(list, release, ZString::createWithStdString(defaultTemplate()));
}

void FileFetcher::fetchWithTemplate(ZArray<ZString>* list, int32_t release, ZString* address)
{
    init();
    if (list)
        list->retain();
    files = list;
    if (address)
        address->retain();
    urlTemplate = address;
    releaseWhenDone = release;
    loader = new Loader();
    loader->init();
    loader->async = true;
    loader->delegate = this;
    loader->name = "data file";
    loader->maxBodyBytes = NX3::Host::kFileReplyLimit;
    // fetchNext adds one before it looks, so -1 makes it begin with file 0.
    index = -1;
    fetchNext();
}

void FileFetcher::dealloc()
{
    if (files)
        files->release();
    if (loader) {
        loader->delegate = nullptr;
        loader->release();
    }
    if (urlTemplate)
        urlTemplate->release();
    ZObject::dealloc();
}

ZString* FileFetcher::currentName() const
{
    // Null before the first file, when the index is -1, and after the last, when it equals the
    // count.
    return files && index >= 0 && index < files->count() ? files->objectAtIndex(index) : nullptr;
}

void FileFetcher::fetchNext()
{
    busy = true;
    const std::string pattern = urlTemplate ? urlTemplate->getUtf8String() : std::string();
    // Starts at most one download and returns; loaderFinished calls back in for the next. Without
    // an address pattern the loop passes over every name and goes straight to the end.
    for (++index; files && index < files->count(); ++index) {
        ZString* name = currentName();
        const std::string text = name ? name->getUtf8String() : std::string();
        // names may come from downloaded data: one that could leave the folder or bend the address is not fetched
        if (!isSafeFileName(text)) {
            NX3::log(NX3::LogLevel::Warning, kFileFetcherTag, "Skipping a file with an unsafe name");
            continue;
        }
        if (pattern.empty())
            continue;
        loader->load(ZString::format(pattern, text));
        return;
    }
    finish();
}

void FileFetcher::loaderFinished(ZData* data, ZString*, bool success)
{
    // The name is taken before fetchNext moves the index, or the data would be stored under the
    // next file's name.
    ZString* name = currentName();
    // an empty answer is no newer copy: writing it would hide the good one
    if (success && data && data->length > 0 && name) {
        if (ZString* path = ZNative::getCachesPath(name))
            ZNative::writeFile(data, path, false);
    }
    fetchNext();
}

void FileFetcher::finish()
{
    // With 1 the fetcher gives up a reference itself; with other values the caller keeps
    // ownership. Autorelease delays the release, as the members are still used below.
    if (releaseWhenDone == 1)
        autorelease();
    busy = false;
    // With a null or empty list this runs before fetch returns, so the callback must be set
    // beforehand.
    if (onFinished)
        onFinished();
}
