/*
 * Drives one mlsim run from its argument list to an exit status. RunMlsim parses the options,
 * reads and parses the script (a two-second wait and a dump when none is given), and takes the
 * controller from boards.txt when --board is set. It wires the board from objectDefs.h and the
 * options, and checks the script against that wiring before anything is loaded into the simulator.
 * It then loads an ELF or a bootloader, may join the serial port to a pseudo-terminal, loads the
 * EEPROM file, and runs a live session or the script runner, saving the EEPROM afterwards. Any
 * failure before the run is reported on err and returns kExitError.
 */
#include "commandline.h"

#include "avrsim.h"
#include "elfsymbols.h"
#include "freshboard.h"
#include "livesession.h"
#include "liverun.h"
#include "objectdefs.h"
#include "ptylink.h"
#include "script.h"
#include "scriptrunner.h"
#include "simoptions.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// How long a run without a script lasts before its dump: the display is
// drawn a few dozen milliseconds after power-on.
const char* const kDefaultScript = "wait 2000\ndump\n";

// Reads a whole file, or all of standard input for "-", into bytes, replacing what it held.
// Standard input always reports success, even when it is empty.
bool ReadBytes(const std::string& path, std::string& bytes)
{
    if (path == "-") {
        // Reads to end of input, so with "-" the script must be closed (end of input) before the
        // run starts.
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Reaching end of file sets eof and can set fail, but not bad, so only a real read error makes
    // this false.
    return !file.bad();
}

/// The sketch's objectDefs.h for an ELF: beside it, or in the copy of the
/// sketch that arduino-builder keeps in its build folder; "" if neither.
std::string FindObjectDefs(const std::string& elf)
{
    // For a bare file name such as "fw.elf", parent_path is empty and both candidates resolve
    // against the working directory.
    const std::filesystem::path folder = std::filesystem::path(elf).parent_path();
    for (const std::filesystem::path& candidate : { folder / "objectDefs.h", folder / "sketch" / "objectDefs.h" }) {
        // The error_code overload keeps a permission or lookup error from throwing; such a
        // candidate counts as absent.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

/// The board the firmware expects: its objectDefs.h, then the options.
bool Wire(const CSimOptions& options, CBoardWiring& wiring, std::ostream& err)
{
    // The header's source, in order: --defs always wins; with no ELF (a fresh board) nothing is
    // searched; otherwise the ELF's folder is searched. An empty result leaves wiring as
    // CBoardWiring starts it.
    const std::string defs = !options.defs.empty() ? options.defs
        : options.elf.empty()                      ? std::string()
                                                   : FindObjectDefs(options.elf);
    if (!defs.empty()) {
        std::string header;
        if (!ReadBytes(defs, header)) {
            err << "mlsim: cannot read " << defs << "\n";
            return false;
        }
        // Parsing stops at the first problem in the header, and that message is reported with the
        // header's path.
        if (const std::string error = WiringFromObjectDefs(header, wiring); !error.empty()) {
            err << "mlsim: " << defs << ": " << error << "\n";
            return false;
        }
    }
    // Options are applied after the header so that they override it, and before the check so the
    // check sees the final wiring.
    options.Override(wiring);
    // Checked against the controller, which for --board was already replaced by the fresh board's
    // controller before this call.
    if (const std::string error = CheckWiringFor(wiring, options.mcu); !error.empty()) {
        err << "mlsim: " << error << "\n";
        return false;
    }
    return true;
}

/// Fills the board's EEPROM from a file, when there is one; a missing file
/// is a new board's EEPROM, all erased.
bool LoadEeprom(CAvrSim& sim, const std::string& path, std::ostream& err)
{
    std::error_code error;
    // An error while testing existence is treated as absence, so the run starts with an erased
    // EEPROM rather than failing here.
    if (!std::filesystem::exists(path, error))
        return true;
    std::string bytes;
    if (!ReadBytes(path, bytes)) {
        err << "mlsim: cannot read " << path << "\n";
        return false;
    }
    // SetEeprom refuses a file longer than the EEPROM. The copy turns the read chars into bytes
    // one for one.
    if (!sim.SetEeprom(std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
        err << "mlsim: " << path << " holds " << bytes.size() << " bytes, more than the board's EEPROM of "
            << sim.Eeprom().size() << "\n";
        return false;
    }
    return true;
}

/// Writes the board's EEPROM back to its file, through a new file renamed
/// over the old, so that a run cut short never leaves half of one.
bool SaveEeprom(const CAvrSim& sim, const std::string& path, std::ostream& err)
{
    // A copy of the EEPROM taken after the run, so it holds whatever the program, an erase-eeprom
    // step or a cut write left in it.
    const std::vector<uint8_t> bytes = sim.Eeprom();
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Checked after write, so a failed open and a failed write both end up here.
        if (!file) {
            err << "mlsim: cannot write " << temporary << "\n";
            return false;
        }
    }
    std::error_code error;
    // rename replaces an existing file at path, so the old contents stay whole until the new ones
    // are fully written.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        err << "mlsim: cannot write " << path << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

} // namespace

// Returns the text that --help prints on out: options, script steps, interactive commands and
// outputs, and exit statuses.
std::string MlsimUsage()
{
    return R"(Usage: mlsim FIRMWARE.elf --mcu atmega328p|atmega2560 [options]
       mlsim --board uno|nano|nano-old|mega --serial-pty --interactive [options]

Runs a sketch that arduino-builder built, on a simulated Arduino Uno
(atmega328p) or Mega 2560 (atmega2560) at 16 MHz: a character display behind
a PCF8574 or PCF8574A I2C backpack, the design's push buttons (those with
the trigger User too), its rotary encoder (A on pin 2, B on pin 3, the
switch on pin 4 as SEL) and the serial port, whose output is captured.

The board is wired as the sketch's objectDefs.h says. mlsim reads the first
of these that exists:
  the file --defs names
  objectDefs.h in the folder of FIRMWARE.elf
  sketch/objectDefs.h in that folder (arduino-builder's build folder keeps
    the sketch it compiled there)
Without one, the display is 16x2 at 0x27 and nothing else is wired. The
options below override what the header says.

Options:
  --script FILE         run the steps in FILE ("-": standard input); without
                        a script mlsim runs 2000 ms and dumps the display
  --defs FILE           the objectDefs.h to read
  --lcd-addr ADDR       the backpack's I2C address: 0x27 (PCF8574), 0x3F (PCF8574A)
  --lcd-size CxR        the display's columns and rows: 16x2 or 20x4
  --button T=PIN        a push button for trigger T (SEL, NEXT, PREV, BACK)
                        on an Arduino pin; T=none takes it away
  --encoder 1|2|none    a rotary encoder with 1 or 2 clicks per pulse, or none
  --encoder-reverse     the firmware swaps NEXT and PREV (ML_ROTARY_REVERSE)
  --eeprom FILE         the board's EEPROM: loaded from FILE before the run
                        (a shorter file fills it from the start, the rest
                        erased) and written back to it after the run,
                        whatever its outcome; FILE is created when missing,
                        as a new board's EEPROM, all 0xFF. Without it the
                        EEPROM starts erased and is kept nowhere
  --interactive         run live, in step with the wall clock: commands on
                        standard input, changes on standard output (below)
  --board BOARD         instead of a firmware, a board fresh from the shop:
                        uno, nano, nano-old (the Nano's old bootloader) or
                        mega (Mega 2560). Its flash holds only the bootloader
                        that the Arduino core ships for it, named in the
                        core's boards.txt, and every reset starts it, as the
                        board's fuses say. An uploader such as avrdude puts a
                        program on it through --serial-pty; the bootloader
                        then starts it (on the mega, writing does not finish
                        yet). The display and inputs are wired as
                        --defs and the options say
  --core FOLDER         the Arduino AVR core with boards.txt and the
                        bootloaders (default /usr/share/arduino/hardware/
                        arduino/avr)
  --serial-pty          join the board's serial port to a pseudo-terminal
                        and print its path on standard error as the line
                        "mlsim: serial port /dev/pts/N"; needs --interactive.
                        A pseudo-terminal has no DTR line, so opening the
                        terminal resets the board instead, as opening a real
                        board's port does (the port raises DTR). Bytes the
                        program sends while the terminal is closed are lost
  -h, --help            show this text

Script steps, one a line; a # outside a text starts a comment.
Time starts at power-on and passes only in these steps.
  wait MS               run MS milliseconds
  press T               press trigger T: its button is held 50 ms; NEXT or
                        PREV without a button turns the encoder one detent.
                        Takes 200 ms.
  press-pin PIN         press the push button on PIN, such as one whose
                        trigger is User (objectDefs.h's ML_USER_BUTTONS): held
                        50 ms, takes 200 ms
  turn +N, turn -N      turn the encoder N detents clockwise (+) or back;
                        100 ms a detent
  expect ROW "TEXT"     display row ROW (0 is the top) shows TEXT, padded
                        with spaces to the display's width
  expect-serial "TEXT"  the serial port sent TEXT after what the previous
                        expect-serial matched
  analog AN VOLTS       put VOLTS (0 to 5, such as 2.5) on analog input AN:
                        A0 to A5 on the Uno, A0 to A15 on the Mega. The ADC
                        reads it against 5 V, so 2.5 V reads about 512. It
                        stays until set again; inputs start at 0 V
  expect-pin PIN HIGH|LOW
                        the program drives PIN (an Arduino pin number such
                        as 13, or A0 to A15) as an output at that level; a
                        pin it left as an input fails the check
  expect-writes N [M]   since the previous expect-writes (or power-on) the
                        display took N characters and, when M is given, M
                        cursor moves (set-address instructions): what a
                        redraw cost on the bus
  display absent        the display's backpack comes loose: nothing on it
                        answers on the bus, and the display loses its supply
  display present       it is plugged in again: its expander and the
                        display's controller start as after power-on (8-bit
                        mode, garbage on the glass)
  display power-cycle   the display's controller resets, as in a dip of its
                        supply, while the expander stays up and answers
  nack N                the bus refuses (does not acknowledge) the next N
                        bytes sent on it, address bytes included
  hold-sda MS           SDA is held low for MS milliseconds, as by a device
                        that a reset caught in the middle of a transfer: the
                        bus refuses every byte and the program reads SDA
                        low. Nine clocks the program drives on SCL (a bus
                        clear) free it sooner
  expect-gap MS         since the previous expect-gap (or power-on) the
                        program never left the push buttons' pins unread for
                        longer than MS milliseconds: the longest time
                        between two reads of their port's input register,
                        and the time since the last one. A read of a port
                        counts for every pin on it; the encoder's A and B
                        interrupt the program and are not timed
  power-cycle           the board loses its power and gets it back: the
                        program starts again from reset, its RAM lost, the
                        display starts as after power-on, and the EEPROM
                        keeps what it holds. Buttons and the encoder stay
                        as they are
  erase-eeprom          every EEPROM byte becomes 0xFF, as on a new board;
                        the program finds out at its next start
  cut-power-at-eeprom-write N
                        the power goes as the program starts its Nth EEPROM
                        write from now (1: the next): that byte is left
                        erased (0xFF), as a write cut between its erase and
                        its programming leaves it, and the board stays off
                        (time passes, nothing runs, the display keeps what
                        it showed) until a power-cycle step
  expect-eeprom-writes N
                        since the previous expect-eeprom-writes (or
                        power-on) the program wrote N bytes to the EEPROM
  dump                  print every row of the display between bars
Scripts are UTF-8. In a text, \" \n \r \t and \xHH stand for one byte.
An expect text compares by what the display shows: each character stands
for the code of the display's character ROM (HD44780, A00) that shows it,
such as ° (0xDF), ä (0xE1), → (0x7E) or ¥ (0x5C); \xHH is one raw code.
A character the ROM lacks, \ and ~ among them, is an error. In
expect-serial, \\ is a backslash and every other byte stands for itself.
dump and a failed expect print each code as the character it shows, in
UTF-8, and a code without one as \xHH.

Interactive mode (--interactive): the program runs in real time, at most
one core busy, until quit or the end of standard input. Each command is one
line and takes effect at the simulated time it arrives:
  down T                hold trigger T's button (SEL, NEXT, PREV, BACK; SEL
                        is also the encoder's switch); NEXT or PREV without
                        a button turns the encoder one detent
  up T                  let go of it
  press T               down, and up again 50 ms later
  down-pin PIN          hold the push button on PIN, such as one whose
                        trigger is User (objectDefs.h's ML_USER_BUTTONS)
  up-pin PIN            let go of it
  press-pin PIN         down-pin, and up-pin again 50 ms later
  turn +N, turn -N      turn the encoder N detents, 2 ms a contact change
  analog AN VOLTS       as in a script
  power-cycle           as in a script: the board starts again, the EEPROM
                        keeps what it holds; held buttons stay held
  erase-eeprom          as in a script
  dump                  report the whole state again, as after ready
  quit                  stop
Every output line is KIND MS [ARGUMENTS], MS being the simulated time in
milliseconds with one decimal. Changes are reported within 2 ms of
simulated time of happening:
  ready MS CxR triggers=T,T.. encoder=yes|no object=yes|no
                        first line: the display's size, the triggers that
                        reach the firmware, whether the current object can
                        be read; the full state follows
  lcd MS ROW HEX "TEXT" a display row changed: its ROM codes in hex, then
                        as dump shows them
  cgram MS CODE HEX     the program defined user character CODE (0 to 7;
                        8 to 15 show the same): its 8 dot rows in hex, top
                        first, bit 4 the leftmost dot. After ready only the
                        characters defined so far are reported
  backlight MS on|off   the backpack's backlight pin
  display MS on|off     the controller's display-on bit
  pin MS PIN HIGH|LOW|INPUT|PULLUP
                        how the program drives an Arduino pin (numbers as
                        the board counts them: the Uno's A0 is 14)
  analog-read MS AN     the program read analog input AN for the first time
  serial MS "BYTES"     the program sent BYTES on the serial port, quoted as
                        expect-serial reads them
  object MS ID          the screen or menu the program shows now, by the
                        number objectIDs.h gives it (0 before the first);
                        read from the runtime's variable g_current through
                        the ELF's symbol table, so only when object=yes
  time MS               heartbeat, every 250 ms of wall-clock time
  behind MS LAG         the host cannot keep up: simulated time is LAG ms
                        behind the wall clock (the clock slips rather than
                        fall more than 500 ms behind); the next time line
                        says it caught up
  error MS WHY: LINE    a command that was not understood, or that the
                        board cannot do; nothing changed
  stopped MS WHY        the program stopped or crashed; mlsim exits with 1
In error and stopped lines, a backslash, a control character or a byte
above 0x7E is escaped as in a serial line (\\, \n, \r, \t, \xHH), so a
report is always one line.
An error before the run (options, ELF, header) goes to standard error with
exit status 2, as for scripts.

Exit status: 0 when every step passed; 1 when an expect, expect-serial,
expect-pin, expect-writes, expect-gap or expect-eeprom-writes failed or the
program stopped, after printing what was seen and what the display showed;
2 for errors (bad options, an unreadable ELF, header or EEPROM file, an
unknown MCU, a script line mlsim cannot read or the board cannot do, such
as a pin it lacks), said on standard error.
)";
}

// Every error before the run returns kExitError with a line on err. After the run, the result is
// kExitPassed or kExitFailed, unless saving the EEPROM fails, which turns any outcome into
// kExitError.
int RunMlsim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CSimOptions options;
    if (const std::string error = ParseSimOptions(args, options); !error.empty()) {
        err << "mlsim: " << error << "\n(mlsim --help shows the usage)\n";
        return kExitError;
    }
    // Help is handled after parsing, so a bad option next to --help still reports the error and
    // returns kExitError.
    if (options.help) {
        out << MlsimUsage();
        return kExitPassed;
    }

    // Used as is when --script is absent; ReadBytes replaces it otherwise.
    std::string scriptText = kDefaultScript;
    // The name used in error locations such as "(stdin):3: ...".
    const std::string scriptName = options.script.empty() ? "(default script)"
        : options.script == "-"                           ? "(stdin)"
                                                          : options.script;
    if (!options.script.empty() && !ReadBytes(options.script, scriptText)) {
        err << "mlsim: cannot read " << options.script << "\n";
        return kExitError;
    }
    // The script is parsed before any board or ELF is touched, so a syntax error costs no file
    // reads beyond the script itself.
    const CScript script = ParseScript(scriptText);
    if (!script.error.empty()) {
        err << "mlsim: " << scriptName << ":" << script.errorLine << ": " << script.error << "\n";
        return kExitError;
    }

    // Filled only for --board. Its controller overrides options.mcu before wiring, because both
    // CheckWiringFor and CheckScript judge pins against the controller.
    CFreshBoard fresh;
    if (!options.board.empty()) {
        const std::string core = options.coreFolder.empty() ? kDefaultAvrCore : options.coreFolder;
        if (const std::string error = ReadFreshBoard(core, options.board, fresh); !error.empty()) {
            err << "mlsim: " << error << "\n";
            return kExitError;
        }
        options.mcu = fresh.mcu;
    }
    CBoardWiring wiring;
    if (!Wire(options, wiring, err))
        return kExitError;
    // Set by CheckScript to the script line of the step it rejects, for the error location.
    int line = 0;
    // Rejects steps the wiring or controller cannot serve, such as a pin the board lacks, so they
    // fail with exit status 2 before the run rather than partway through it.
    if (const std::string error = CheckScript(script.steps, wiring, options.mcu, line); !error.empty()) {
        err << "mlsim: " << scriptName << ":" << line << ": " << error << "\n";
        return kExitError;
    }

    CAvrSim sim;
    std::string warning;
    // An ELF path for a firmware run, or the fresh board's bootloader image placed at its boot
    // section start. Only the bootloader path can set warning.
    const std::string error = options.board.empty()
        ? sim.Load(options.elf, options.mcu)
        : sim.LoadBootloader(fresh.bootloader, fresh.mcu, fresh.bootStart, warning);
    // The warning is printed even when loading then fails, so it appears before the error.
    if (!warning.empty())
        err << "mlsim: warning: " << warning << "\n";
    if (!error.empty()) {
        err << "mlsim: " << error << "\n";
        return kExitError;
    }
    CPtyLink pty;
    if (options.serialPty) {
        if (const std::string problem = pty.Open(); !problem.empty()) {
            err << "mlsim: " << problem << "\n";
            return kExitError;
        }
        // Attached to the simulator before the path is printed, so a program that opens the path
        // at once finds the port joined.
        pty.Attach(sim);
        // On standard error, so the live reports stay as they are; whoever
        // started mlsim reads the path from this one line.
        err << "mlsim: serial port " << pty.Path() << std::endl;
    }
    // Loaded after the program, so the EEPROM file decides the starting contents rather than
    // anything in the image.
    if (!options.eeprom.empty() && !LoadEeprom(sim, options.eeprom, err))
        return kExitError;
    // What the run left in the EEPROM, whatever its outcome, as a board
    // keeps it.
    const auto keepEeprom = [&](int status) {
        // Returns the run's status when there is no EEPROM file or it was saved, and kExitError
        // when saving fails, with the reason on err.
        return options.eeprom.empty() || SaveEeprom(sim, options.eeprom, err) ? status : kExitError;
    };
    if (options.interactive) {
        // The current object can be looked up only in an ELF; a fresh board has none, so the
        // session gets no symbol.
        const std::optional<CDataSymbol> current
            = options.elf.empty() ? std::nullopt : FindDataSymbol(options.elf, kCurrentObjectSymbol);
        CLiveSession session(sim, wiring, current, out);
        // RunLive reads commands from standard input until quit or end of input; 0 means passed,
        // any other value means failed.
        return keepEeprom(RunLive(session, std::cin) == 0 ? kExitPassed : kExitFailed);
    }
    CScriptRunner runner(sim, wiring, out, scriptName);
    // Wall-clock time for the summary, taken just before the steps run.
    const auto started = std::chrono::steady_clock::now();
    const CScriptRunner::Outcome outcome = runner.Run(script.steps);
    // Saved before the outcome is judged, so a failed expect still leaves the EEPROM as the run
    // left it. A failed save takes precedence and returns kExitError.
    if (!options.eeprom.empty() && !SaveEeprom(sim, options.eeprom, err))
        return kExitError;
    // Measured after the EEPROM save, so the save's time counts in the reported wall time.
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // These warnings appear whatever the outcome, including right before a failed run returns
    // kExitFailed.
    if (const int violations = runner.Lcd().BusyViolations(); violations > 0)
        err << "mlsim: warning: the display got " << violations
            << " instructions while it was still busy; a real one would have dropped them\n";
    if (const int early = runner.Lcd().RsChangesWithEnable(); early > 0)
        err << "mlsim: warning: the display's RS changed in the same expander write that raised E " << early
            << " times; RS needs time to settle before E rises\n";
    // The runner has already printed what failed and what the display showed, so nothing more is
    // written here.
    if (outcome != CScriptRunner::Outcome::Passed)
        return kExitFailed;
    // The summary is printed only for an explicit script, so a default run's output is only its
    // dump.
    if (!options.script.empty()) {
        // Built in its own stream so the fixed two-decimal format does not stay set on out.
        std::ostringstream summary;
        summary.setf(std::ios::fixed);
        summary.precision(2);
        summary << "mlsim: " << script.steps.size() << " steps passed, " << sim.NowMs() / 1000 << " s simulated in "
                << wallSeconds << " s\n";
        out << summary.str();
    }
    return kExitPassed;
}
