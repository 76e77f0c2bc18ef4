#pragma once

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

/// What every sweep takes: the seed (or a new random one), how many cases,
/// and a folder to keep its work in for a look afterwards.
struct SweepOptions {
    uint32_t seed = 1;
    int count = 0;
    QString keep;
};

/// Reads --seed N, --random-seed, --keep FOLDER and the count under the
/// sweep's own flag (such as "--designs"); false for anything else.
inline bool ParseSweepOptions(int argc, char** argv, const char* countFlag, SweepOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--random-seed")
            options.seed = std::random_device {}();
        else if (argument == "--seed" && hasValue)
            options.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (argument == countFlag && hasValue)
            options.count = std::atoi(argv[++i]);
        else if (argument == "--keep" && hasValue)
            options.keep = QString::fromLocal8Bit(argv[++i]);
        else
            return false;
    }
    return options.count > 0;
}
