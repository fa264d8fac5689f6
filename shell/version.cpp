// The program's name and year, as the title screen and the files show them.
namespace tav {
extern const char kProgramName[] = "TAVIREN-17";
}
