// The list of the administrators and auditors with their posts and the
// registry data of their appointments, certified by the signer: free
// lines, no texts. Persons without a post are left out.
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/document_pages.h"
#include "core/page_engine.h"
#include "rules/accounts_documents.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/administrators.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr int kPersonsPerScreen = 10;

}  // namespace

void VISCUR(Program& p) {
    const std::vector<admins::Administrator> persons = admins::administratorsOf(companyTexts(p, admins::kCode));
    xb::WorkArea& empre = companyRecord(p);

    F_VISSO(p, 0, startDocument(p, 2), 1, "COMPONENTES DEL ORGANO DE ADMINISTRACION Y AUDITORES EN SU CASO");
    F_VISSO(p, 0, 1, 1, "BAJO FE DEL CERTIFICANTE (ART.330.2 RRM.)");
    F_VISSO(p, 0, 2, 1, "EMPRESA : " + empre.text("NOMBRE") + " N.I.F. " + empre.text("NIF"));
    F_VISSO(p, 0, 2, 36, "*     C A R G O S          *INSCRIP.RGTRO.*");
    F_VISSO(p, 0, 1, 1, "APELLIDOS Y NOMBRE                 *CARGO         F.NOMBR. DUR*TOMO  FOLIO Nº*"_cp);
    int listed = 0;
    for (const admins::Administrator& a : persons) {
        const std::optional<std::string> post = rules::postName(a.post());
        if (!post) continue;
        F_VISSO(p, 0, 1, 1, a.name());
        F_VISSO(p, 0, 0, 37, *post);
        F_VISSO(p, 0, 0, 51, a.appointed());
        F_VISSO(p, 0, 0, 60, a.duration());
        F_VISSO(p, 0, 0, 64, a.volume());
        F_VISSO(p, 0, 0, 70, a.folio());
        F_VISSO(p, 0, 0, 76, a.inscription());
        if (++listed % kPersonsPerScreen == 0 && !nextScreenful(p)) return;
    }
    F_VISSO(p, 0, 2, 10, "Firma del certificante");
    nextScreenful(p);
}

}  // namespace tav
