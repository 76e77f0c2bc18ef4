/*
 * Holds the help text that main prints for -h, --help or help, and the shared reporter for bad
 * command lines. The text describes each command's arguments and the exit statuses 0, 1 and 2.
 * UsageError returns ExitCode::Usage, which the text gives as status 2. The render and upload
 * parsers return UsageError's result directly, so a usage problem prints one line naming it,
 * followed by the hint to --help.
 */
#include "cli/usage.h"

#include "cli/commands.h"

#include <cstdio>

// One literal built from adjacent strings. main writes it with fputs, so a percent sign here
// prints as it stands, and every line carries its own newline, the last one included.
const char* const kUsageText = "Usage: mlgen COMMAND [ARGUMENTS]\n"
                               "\n"
                               "The command-line companion of the Menuloom designer.\n"
                               "\n"
                               "Commands:\n"
                               "  dump PROJECT.mlproj\n"
                               "      Print the whole saved design as JSON on standard output: every field\n"
                               "      the project file holds, in file order. Strings are UTF-8 (the file\n"
                               "      stores Windows-1252); numbers read back exactly.\n"
                               "\n"
                               "  build DESIGN.json OUT.mlproj\n"
                               "      Write a project file from such JSON. A field a block omits takes the\n"
                               "      value a new block of that type gets when added at that point; an\n"
                               "      omitted field of a connector, parameter or item takes the value of\n"
                               "      the new block's entry at the same position. A block may also list\n"
                               "      \"links\": {\"NEXT\": 2, \"ITEM0\": 5, ...} (SEL, NEXT, PREV, BACK, FLOW,\n"
                               "      ITEMn or a connector key) to link its outputs to block ids.\n"
                               "      Note that the designer derives a screen's or menu's text ID from its\n"
                               "      parameter 1 and a code block's function name from its parameter 3.\n"
                               "      dump followed by build reproduces a project file byte for byte.\n"
                               "\n"
                               "  render PROJECT.mlproj OUT.png [--select ID...]\n"
                               "      Paint the whole canvas as the designer shows it (without the dark\n"
                               "      surround) into a PNG file. --select selects blocks by id, in the\n"
                               "      given order: one block shows its halo, several show numbered red\n"
                               "      frames.\n"
                               "\n"
                               "  generate PROJECT.mlproj -o BASE [--name NAME] [--vs | --no-vs] [--overwrite]\n"
                               "      Check the design as the designer does, then generate the Arduino\n"
                               "      sketch into BASE/NAME/ (created if missing). NAME defaults to the\n"
                               "      project's saved name, else the project file's base name. --vs and\n"
                               "      --no-vs choose whether a Visual Studio solution is written too\n"
                               "      (default: the designer's setting). An existing sketch is replaced\n"
                               "      only with --overwrite. Problems are printed on standard error; the\n"
                               "      exit status is 0 only when every file was written in full.\n"
                               "\n"
                               "  check PROJECT.mlproj\n"
                               "      Run the checks alone: a display, a rotary encoder or buttons, no two\n"
                               "      buttons on one pin or trigger, a supported display.\n"
                               "\n"
                               "Options:\n"
                               "  -h, --help   Show this text.\n"
                               "\n"
                               "Exit status: 0 on success, 1 when the command failed, 2 on a usage error.\n";

int UsageError(const char* message)
{
    // Goes to standard error, keeping standard output for the command's own output. The message is
    // passed as an argument rather than as the format, so percent signs in it print literally.
    std::fprintf(stderr, "mlgen: %s\nTry 'mlgen --help'.\n", message);
    return ExitCode::Usage;
}
