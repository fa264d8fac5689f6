// The presenter of the accounts at the registry, shared by every company:
// ten settings of the settings file that the deposit questionnaire names.
// They are saved only when an edit changed one of them.
#include <array>
#include <string>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/settings.h"
#include "runtime/cp850.h"
#include "runtime/text.h"

namespace tav {

using namespace xb::literals;

namespace {

struct PresenterField {
    const char* setting;
    int width;
    int row, labelCol;
    std::string_view label;
    std::string_view picture;
};

// The nine edited settings, in the order of the screen; the tenth, the
// kind of presenter, keeps its value.
const std::array<PresenterField, 9>& presenterFields() {
    static const std::array<PresenterField, 9> fields = {{
        {"MMEMPRENOM", 40, 7, 10, "Nombre    :", "@!"},
        {"MMEMPRENIF", 9, 7, 63, "NIF :", "@!"},
        {"MMEMPREDIR", 30, 9, 10, "Domicilio :", "@!"},
        {"MMEMPRENUM", 4, 9, 54, "Número   :"_cpv, "@!"},
        {"MMEMPREMUN", 30, 11, 10, "Municipio :", "@!"},
        {"MMEMPRECOD", 5, 11, 54, "C.Postal :", "99999"},
        {"MMEMPREPRO", 20, 13, 10, "Provincia :", "@!"},
        {"MMEMPRETEL", 9, 13, 54, "Teléfono :"_cpv, "999999999"},
        {"MMEMPRECOR", 50, 15, 10, "C.Electró.:"_cpv, ""},
    }};
    return fields;
}

constexpr const char* kPresenterKind = "MMEMPRETIP";

}  // namespace

void F_CUEPRESE(Program& p) {
    const auto& fields = presenterFields();
    std::array<std::string, 9> stored, working;
    for (size_t i = 0; i < fields.size(); ++i) stored[i] = xb::padRight(p.setting(fields[i].setting), fields[i].width);

    EntryScreen screen;
    // Nobody named yet: straight to editing.
    screen.editAtOnce = xb::isBlank(stored[0]);
    screen.draw = [&] {
        accountsTitle(p, " 1.6.4.- DATOS PRESENTANTE PARA INSTANCIA DE CUENTAS ");
        clearBody(p, 5);
        xb::Screen& s = p.screen();
        s.write(5, 10, "DATOS DEL PRESENTADOR :");
        for (const PresenterField& f : fields) s.write(f.row, f.labelCol, f.label);
        working = stored;
    };
    screen.groups = {[&](xb::Read& read) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const PresenterField& f = fields[i];
            F_GET(read, f.row, f.labelCol + static_cast<int>(f.label.size()) + 1, f.setting, working[i], f.picture);
        }
    }};
    screen.save = [&] {
        if (working == stored) return true;  // edited, but nothing changed
        for (size_t i = 0; i < fields.size(); ++i) p.setSetting(fields[i].setting, working[i]);
        if (xb::isBlank(p.setting(kPresenterKind))) p.setSetting(kPresenterKind, "+");
        try {
            saveSettings(p);
        } catch (const std::exception& e) {
            p.bell();
            p.message(xb::left("¡ ERROR AL GRABAR SOCMEMOR.MEM ! "_cp + e.what(), 75));
            p.keyboard().waitKey();
            return false;
        }
        stored = working;
        return true;
    };
    runEntryScreen(p, screen);
}

}  // namespace tav
