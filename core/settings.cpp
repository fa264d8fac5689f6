#include "core/settings.h"

#include <filesystem>

#include "runtime/memfile.h"
#include "runtime/os_file.h"
#include "runtime/text.h"

namespace tav {

namespace {

const char kSettingsFile[] = "SOCMEMOR.MEM";
const char kShippedSettings[] = "SOCMEMOR.RES";
const char kLastYearSettings[] = "\\TAVI16\\SOCMEMOR.MEM";

std::string hostPath(Program& p, std::string_view dosPath) { return p.drive.resolve(dosPath).string(); }

}  // namespace

void setStartUpSettings(Program& p) {
    struct Start {
        const char* name;
        const char* value;
        int width;
    };
    static const Start kText[] = {
        {"MMEMDOS", "+", 1},    {"MMEMLASER", "-", 1},  {"MMEMIMPRE", "+", 1},
        {"MMEMLIMI2", "+", 1},  {"MMEMREFER", "+", 1},  {"MMEMPRENOM", "", 40},
        {"MMEMPREDIR", "", 30}, {"MMEMPRENUM", "", 4},  {"MMEMPREMUN", "", 30},
        {"MMEMPREPRO", "", 20}, {"MMEMPRECOD", "", 5},  {"MMEMPRETEL", "", 9},
        {"MMEMPRETIP", "+", 1}, {"MMEMPRENIF", "", 9},  {"MMEMPRECOR", "", 50},
        {"MMEMIMPWIN", "+", 1}, {"MMEMDIRWIN", "C:\\WINDOWS\\NOTEPAD", 39},
        // The NIF under which the program's producer is registered with the
        // tax agency, for the AUX block of the submission file: blank until
        // the producer sets it in the shipped settings file.
        {"MMEMDESNIF", "", 9},
    };
    for (const Start& s : kText) p.setSetting(s.name, xb::padRight(s.value, s.width));
}

void chooseSettingsFile(Program& p) {
    if (!p.drive.exists(kSettingsFile)) {
        if (p.drive.exists(kLastYearSettings)) {
            xb::MemFile::restore(hostPath(p, kLastYearSettings), p.mem);
            p.setSetting("MMEMDIRANT", "TAVI16  ");
            saveSettings(p);
        } else if (p.drive.exists(kShippedSettings)) {
            std::filesystem::rename(hostPath(p, kShippedSettings), hostPath(p, kSettingsFile));
        } else {
            throw xb::FileError(hostPath(p, kSettingsFile) + ": no settings file (" +
                                kShippedSettings + " is missing too)");
        }
    }
    xb::MemFile::restore(hostPath(p, kSettingsFile), p.mem);
}

void saveSettings(Program& p) { xb::MemFile::save(hostPath(p, kSettingsFile), p.mem, "MMEM*"); }

}  // namespace tav
