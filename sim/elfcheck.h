#pragma once

#include "boardpins.h"

#include <string>

/// Checks that a file is an AVR program built for the controller's core
/// (avr5 for the ATmega328P, avr6 for the ATmega2560): simavr runs a program
/// built for the other one without complaint and it misbehaves in odd ways.
/// Returns what is wrong, or "".
std::string CheckElfFor(const std::string& path, Mcu mcu);
