#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Where a variable lives in the data space of an AVR program: its address
/// in SRAM (the ELF's 0x800000 data offset taken off) and its size in bytes.
struct CDataSymbol {
    uint16_t address = 0;
    uint16_t size = 0;
};

/// Looks a variable up in the symbol table of a 32-bit little-endian ELF by
/// its (mangled) name; a link-time-optimised build's ".lto_priv.N" copy of
/// it counts too. None when the file has no symbol table, the name is not
/// in it or it is not a variable in SRAM.
std::optional<CDataSymbol> FindDataSymbol(const std::string& elfPath, const std::string& name);

/// The runtime's record of the shown screen or menu: MLNavigation.cpp's
/// g_current, in its anonymous namespace.
inline constexpr const char* kCurrentObjectSymbol = "_ZN12_GLOBAL__N_19g_currentE";
