// Damages a generated sketch at random and holds `mlgen generate --update`
// to its promise: it refuses, naming a marker, or it writes a sketch that
// compiles for the Uno and keeps every edit the maker made in a function
// body or the declarations. Damage is marker lines deleted, doubled or
// moved, bodies edited, lines inserted between the generated pieces, and
// line ends changed; a line inserted where the update rewrites the text
// (beside a screen's function) must at least be named in a warning.
//
//   sketchsweep [--seed N | --random-seed] [--sketches N] [--keep DIR]
//
// Prints the seed first, so that a failure can be replayed with --seed.
#include "sweepoptions.h"
#include "../support/processrun.h"
#include "../support/sketchbuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

/// A sketch as its lines, each with its line end.
std::vector<std::string> Lines(const std::string& text)
{
    // Each piece keeps its own '\n', and a last line without one is kept whole because end is
    // capped at the final character. For "a\r\nb": find gives 2, so "a\r\n" and from = 3; then
    // find gives npos, capped to 3, so "b". Empty text gives no lines.
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size() - 1);
        lines.push_back(text.substr(from, end + 1 - from));
        from = end + 1;
    }
    return lines;
}

// Because every line still holds its line end, this rebuilds the text byte for byte from Lines.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

bool IsUnitMarker(const std::string& line)
{
    // rfind at position 0 is a prefix test, so only lines that start with a marker count. The
    // declarations marker is matched without a trailing space.
    return line.rfind("//ML_SCREEN ", 0) == 0 || line.rfind("//ML_CODE ", 0) == 0
        || line.rfind("//ML_DECLARATIONS", 0) == 0;
}

/// One random sketch's damage and what the update owes the maker for it.
struct Damaged {
    std::string sketch;
    std::vector<std::string> what;
    /// Text in bodies and declarations that must come through.
    std::vector<std::string> keep;
    /// Text inserted elsewhere: kept, or else a warning must be given.
    std::vector<std::string> keepOrWarn;
};

// One generator serves every sketch in turn, so a seed replays the same damage only when the
// sketches are damaged in the same order.
class CDamager {
public:
    explicit CDamager(uint32_t seed)
        : m_random(seed)
    {
    }

    // The one to three damages all work on the same line list, so each later one sees the earlier
    // ones, for example a body edit under a doubled marker.
    Damaged Damage(const std::string& sketch, int serial)
    {
        Damaged damaged;
        std::vector<std::string> lines = Lines(sketch);
        const int count = Pick(1, 3);
        for (int n = 0; n < count; ++n) {
            // The tag joins the sketch's serial and the damage's index, so every inserted text is
            // unique within the run and can be searched for afterwards.
            const std::string tag = std::to_string(serial) + "_" + std::to_string(n);
            // Each of the six cases is equally likely; marker damage takes three of them.
            switch (Pick(0, 5)) {
            case 0: MoveMarker(lines, damaged, 0); break;
            case 1: MoveMarker(lines, damaged, 1); break;
            case 2: MoveMarker(lines, damaged, 2); break;
            case 3: EditBody(lines, damaged, tag); break;
            case 4: InsertBetween(lines, damaged, tag); break;
            default: ChangeLineEnds(lines, damaged); break;
            }
        }
        damaged.sketch = Joined(lines);
        return damaged;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int PickLine(const std::vector<std::string>& lines, bool (*wanted)(const std::string&))
    {
        std::vector<int> found;
        for (int i = 0; i < int(lines.size()); ++i)
            if (wanted(lines[size_t(i)]))
                found.push_back(i);
        // A number is drawn only when some line matches, so how the random stream advances depends
        // on the sketch's content. The result is -1 when nothing matches.
        return found.empty() ? -1 : found[size_t(Pick(0, int(found.size()) - 1))];
    }

    /// how: 0 delete, 1 double, 2 move anywhere.
    void MoveMarker(std::vector<std::string>& lines, Damaged& damaged, int how)
    {
        const int at = PickLine(lines, IsUnitMarker);
        if (at < 0)
            return;
        const std::string line = lines[size_t(at)];
        const char* verbs[] = { "deleted", "doubled", "moved" };
        // The description keeps the marker up to the first space or line end found from position
        // 12 on. "//ML_SCREEN " is 12 characters, so a screen marker is cut after its name.
        damaged.what.push_back(std::string(verbs[how]) + " " + line.substr(0, line.find_first_of(" \r\n", 12)));
        if (how == 1) {
            // The copy goes in just before the original, so the two identical markers sit side by
            // side. Nothing is owed to the maker for this damage.
            lines.insert(lines.begin() + at, line);
            return;
        }
        lines.erase(lines.begin() + at);
        if (how == 2)
            lines.insert(lines.begin() + Pick(0, int(lines.size())), line);
    }

    /// A comment line at the start of a code block's body or of the
    /// declarations, as a maker writes one.
    void EditBody(std::vector<std::string>& lines, Damaged& damaged, const std::string& tag)
    {
        const int at = PickLine(lines, [](const std::string& l) {
            return l.rfind("//ML_CODE ", 0) == 0 || l.rfind("//ML_DECLARATIONS", 0) == 0;
        });
        if (at < 0)
            return;
        size_t into = size_t(at) + 1;
        // For a code block the edit goes under the first later line that starts with "{". For the
        // declarations it goes straight under the marker.
        if (lines[size_t(at)].rfind("//ML_CODE ", 0) == 0) {
            while (into < lines.size() && lines[into].rfind("{", 0) != 0)
                ++into;
            ++into;
        }
        // into is size + 1 only when no brace followed the code marker, and then nothing is
        // inserted. into equal to size appends at the end.
        if (into > lines.size())
            return;
        const std::string text = "// maker's edit " + tag;
        // The line gets a tab and a CR LF, but keep records only the bare text, so the later
        // search still finds it after its line end changes.
        lines.insert(lines.begin() + long(into), "\t" + text + "\r\n");
        // The insert lies below the marker, so lines[at] is still the marker here.
        damaged.what.push_back("edited the body below " + lines[size_t(at)].substr(0, 30));
        damaged.keep.push_back(text);
    }

    void InsertBetween(std::vector<std::string>& lines, Damaged& damaged, const std::string& tag)
    {
        const int at = PickLine(lines, IsUnitMarker);
        if (at < 0)
            return;
        const std::string text = "// between pieces " + tag;
        // Inserting above the marker pushes it down to at + 1, which is why the description reads
        // that line.
        lines.insert(lines.begin() + at, text + "\r\n");
        damaged.what.push_back("inserted a line above " + lines[size_t(at) + 1].substr(0, 30));
        damaged.keepOrWarn.push_back(text);
    }

    void ChangeLineEnds(std::vector<std::string>& lines, Damaged& damaged)
    {
        const bool all = Pick(0, 1) == 0;
        // When only some lines change, a number is drawn per line, each with a one-in-three
        // chance. Each eligible line is changed and the draw is skipped when all lines change.
        for (std::string& line : lines)
            if ((all || Pick(0, 2) == 0) && line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
                line.erase(line.size() - 2, 1);
        damaged.what.push_back(all ? "CR LF to LF throughout" : "CR LF to LF on some lines");
    }

    std::mt19937 m_random;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SweepOptions options;
    options.count = 8;
    if (!ParseSweepOptions(argc, argv, "--sketches", options)) {
        std::fprintf(stderr, "usage: sketchsweep [--seed N | --random-seed] [--sketches N] [--keep DIR]\n");
        return 2;
    }
    std::printf("sketchsweep: seed %u, %d sketches\n", options.seed, options.count);
    std::fflush(stdout);
    if (!SketchBuild::ToolsAvailable()) {
        std::printf("sketchsweep: arduino-builder is not installed; nothing to do\n");
        return 0;
    }
    QTemporaryDir scratch;
    const QString work = options.keep.isEmpty() ? scratch.path() : options.keep;
    QDir().mkpath(work);
    const QString mlgen = QCoreApplication::applicationDirPath() + QStringLiteral("/mlgen");
    const QString project = QStringLiteral(MENULOOM_EXAMPLES "/Thermostat.mlproj");
    const QString base = QDir(work).filePath(QStringLiteral("sketches"));
    const QString folder = QDir(base).filePath(QStringLiteral("Thermostat"));
    const QString ino = QDir(folder).filePath(QStringLiteral("Thermostat.ino"));
    // The same arguments serve the first generation (with --overwrite) and every update (with
    // --update).
    const QStringList generate { QStringLiteral("generate"), project, QStringLiteral("-o"), base,
        QStringLiteral("--no-vs") };
    const RunResult first = RunProgram(mlgen, generate + QStringList { QStringLiteral("--overwrite") });
    if (first.exitCode != 0) {
        std::printf("sketchsweep: the Thermostat does not generate:\n%s", first.err.c_str());
        return 1;
    }
    // Every damage starts from these bytes, so damage never piles up across sketches, even though
    // each update rewrites the file.
    const std::string original = ReadFileBytes(ino);

    CDamager damager(options.seed);
    int refused = 0;
    int updated = 0;
    int broken = 0;
    for (int index = 1; index <= options.count; ++index) {
        const Damaged damaged = damager.Damage(original, index);
        WriteFileBytes(ino, damaged.sketch);
        const auto fail = [&](const std::string& why) {
            ++broken;
            std::printf("sketch %d of seed %u: %s\n", index, options.seed, why.c_str());
            for (const std::string& what : damaged.what)
                std::printf("  damage: %s\n", what.c_str());
            WriteFileBytes(QDir(work).filePath(QStringLiteral("broken%1.ino").arg(index)), damaged.sketch);
        };
        const RunResult update = RunProgram(mlgen, generate + QStringList { QStringLiteral("--update") });
        // A refusal counts only with exit code 1 and this exact opening. The sketch must then be
        // left exactly as it was written.
        if (update.exitCode == 1 && update.err.rfind("Can't update Thermostat.ino\nThe marker //ML_", 0) == 0) {
            if (ReadFileBytes(ino) != damaged.sketch)
                fail("refused, but the sketch changed");
            else
                ++refused;
            continue;
        }
        if (update.exitCode != 0) {
            fail("neither refused with a marker's name nor updated:\n" + update.err);
            continue;
        }
        const std::string sketch = ReadFileBytes(ino);
        std::string lost;
        // Text in bodies and declarations must always survive, whatever the update printed.
        for (const std::string& text : damaged.keep)
            if (sketch.find(text) == std::string::npos)
                lost += " \"" + text + "\"";
        // A single warning excuses every missing text inserted between pieces, not just one.
        const bool warned = update.err.find("could not be kept where it was") != std::string::npos;
        for (const std::string& text : damaged.keepOrWarn)
            if (sketch.find(text) == std::string::npos && !warned)
                lost += " \"" + text + "\" (without a warning)";
        if (!lost.empty()) {
            fail("updated, but lost" + lost + "\n" + update.err);
            continue;
        }
        // All builds share one build folder under the work folder.
        const SketchBuild::Built build
            = SketchBuild::Build(folder, SketchBuild::kUno, QDir(work).filePath(QStringLiteral("build")));
        if (!build.ok) {
            fail("updated, but does not compile:\n" + build.output);
            continue;
        }
        ++updated;
    }
    std::printf("sketchsweep: seed %u: %d sketches, %d refused naming a marker, %d updated and compiled, %d broken\n",
        options.seed, options.count, refused, updated, broken);
    // A temporary folder is kept when something broke, so the broken copies written by fail stay
    // for a look; a --keep folder is never removed.
    if (broken > 0 && options.keep.isEmpty())
        scratch.setAutoRemove(false);
    return broken > 0 ? 1 : 0;
}
