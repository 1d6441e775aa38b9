/*
 * Acts on the version results of a gateway operation; HandleResult returns true only when the
 * program must end, which for 50 is whatever the runtime update's Run says.
 */
#include "app/update/version_check.h"

#include "app/language.h"
#include "app/strings.h"
#include "app/update/runtime_update.h"
#include "transport/gateway/result_messages.h"
#include "transport/http/web_site.h"

using namespace ondapost::protocol;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {}  // namespace

VersionCheck::VersionCheck(Program& program, std::filesystem::path programFolder)
    : program_(program), folder_(std::move(programFolder)) {}

bool VersionCheck::HandleResult(int result) {
    Person& person = program_.person();
    // The site address is built for every result, even the ones that do not use it.
    const QString site = QString::fromLatin1(GatewayWebSite(CurrentLanguage()).c_str());
    switch (result) {
        case kResultProgramObsolete:
            person.MessageBox(Text(ids::kProgramObsolete), BoxIcon::Information, BoxButtons::Ok);
            person.OpenAddress(site + QLatin1Char('/'));
            return true;
        case kResultLoginSecondKind:
            person.MessageBox(Text(ids::kNewerProgram) + QStringLiteral("\n\n") + site,
                              BoxIcon::Information, BoxButtons::Ok);
            return false;
        case kResultNewVersion: {
            // A new RuntimeUpdate for each result 50, given the Banners reloader held here (empty
            // if none was set).
            RuntimeUpdate update(program_, folder_);
            update.SetBannersReloader(reloadBanners_);
            return update.Run();
        }
        default:
            return false;
    }
}

}  // namespace ondapost::app
