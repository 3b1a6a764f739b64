/*
 * Serves two legal documents, each built from a web page, a plain page file and per-language
 * variants below one web base address. The bit-mask operations go through selected() and repeat
 * one step per chosen document. Whether something is new is decided by comparing a document's
 * last-shown stamp with the update stamp of its page in the asked language, and the mark methods
 * raise that last-shown stamp.
 */
#include "nxkit/platform/ios/HalvoInfoPresenter.h"

#include "nxkit/core/StringFormatter.h"

namespace NX3::Legal {

namespace {

const char* const kLanguages[] = {"de", "es", "ru"};

Url onHost(const std::string& webBase, const std::string& path)
{
    return Url(webBase + path);
}

} // namespace

HalvoInfoPresenter::HalvoInfoPresenter(std::shared_ptr<Services> services, const std::string& webBase)
    : privacyPolicy(services, onHost(webBase, "/privacy"), onHost(webBase, "/pp.htm"), "pp.htm",
          "HALVO_LEGAL_INFO_PRESENTER_PRIVACY_POLICY_LAST_SHOW_TIMESTAMP")
    , termsOfService(services, onHost(webBase, "/terms"), onHost(webBase, "/tc.htm"), "tc.htm",
          "HALVO_LEGAL_INFO_PRESENTER_TERMS_OF_SERVICE_LAST_SHOW_TIMESTAMP")
{
    // The default pages are passed above, so this adds just the variants; for "de" the privacy
    // policy gets "/pp_de.htm" on the host and "pp_de.htm" as its file name.
    for (const char* language : kLanguages) {
        privacyPolicy.addLocalization(language, onHost(webBase, formatString("/pp_%1.htm", language)), formatString("pp_%1.htm", language));
        termsOfService.addLocalization(language, onHost(webBase, formatString("/tc_%1.htm", language)), formatString("tc_%1.htm", language));
    }
}

std::vector<LegalDocument*> HalvoInfoPresenter::selected(int32_t types)
{
    std::vector<LegalDocument*> documents;
    if (types & PrivacyPolicy)
        documents.push_back(&privacyPolicy);
    if (types & TermsOfService)
        documents.push_back(&termsOfService);
    return documents;
}

bool HalvoInfoPresenter::show(InfoType type, const std::string& language)
{
    // An exact comparison, not a bit test: a value other than TermsOfService, combined bits
    // included, shows the privacy policy.
    LegalDocument& document = type == TermsOfService ? termsOfService : privacyPolicy;
    return document.getPage(language).show();
}

void HalvoInfoPresenter::update(int32_t types)
{
    for (LegalDocument* document : selected(types))
        document->update();
}

bool HalvoInfoPresenter::hasUpdates(int32_t types, const std::string& language)
{
    // Stays false when no bit selects a document; once one document is newer, the || skips the
    // stamps of the next.
    bool updated = false;
    for (LegalDocument* document : selected(types))
        updated = updated || document->getLastShown() < document->getPage(language).getLastUpdate();
    return updated;
}

void HalvoInfoPresenter::markShown(int32_t types, const std::string& language)
{
    for (LegalDocument* document : selected(types))
        document->raiseLastShown(document->getPage(language).getLastUpdate());
}

void HalvoInfoPresenter::markShownInAllLanguages(int32_t types)
{
    // The last-shown stamp is read without a language, so raising it to the newest update of the
    // document covers its older translations too.
    for (LegalDocument* document : selected(types))
        document->raiseLastShown(document->getNewestUpdate());
}

} // namespace NX3::Legal
