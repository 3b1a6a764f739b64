#include "nxkit/ui/TextureWarmUp.h"

#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

namespace {

bool isUploaded(const Texture2D* texture)
{
    return texture->glName != Texture2D::kNoName && !texture->needsUpload;
}

} // namespace

TextureWarmUp& TextureWarmUp::shared()
{
    // never destroyed: the application clears it while the GL context still exists
    static TextureWarmUp* queue = new TextureWarmUp();
    return *queue;
}

TextureWarmUp::~TextureWarmUp()
{
    clear();
}

void TextureWarmUp::add(Texture2D* texture)
{
    if (!texture || isUploaded(texture))
        return;
    texture->retain();
    textures.push_back(texture);
    // the frame that queues is the one that builds the screen: the work starts in the next
    waitOneFrame = true;
}

void TextureWarmUp::addLoaded(std::initializer_list<int64_t> resources)
{
    for (int64_t resource : resources)
        add(ImageResources::findLoadedTexture(resource));
}

void TextureWarmUp::step()
{
    if (waitOneFrame) {
        waitOneFrame = false;
        return;
    }
    while (!textures.empty()) {
        Texture2D* texture = textures.front();
        // uploaded by a draw meanwhile, or unloaded: only this queue holds it
        if (isUploaded(texture) || texture->retainCount.load() <= 1) {
            textures.pop_front();
            texture->release();
            continue;
        }
        // the decode and the upload each take a frame of their own
        if (!texture->decodeWaitingFile())
            texture->bind(false);
        return;
    }
}

void TextureWarmUp::clear()
{
    for (Texture2D* texture : textures)
        texture->release();
    textures.clear();
}
