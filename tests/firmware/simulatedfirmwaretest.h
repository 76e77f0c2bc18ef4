#pragma once

#include "avrsim.h"
#include "sketchbuild.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// A test that runs firmware on the simulated board: it skips where simavr
/// or the Arduino tools are missing, and fails when the firmware gave the
/// display instructions while it was still busy with the last one, or
/// changed RS in the expander write that raised E.
class SimulatedFirmwareTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!CAvrSim::Available())
            GTEST_SKIP() << "the tests were built without simavr";
        if (!SketchBuild::ToolsAvailable())
            GTEST_SKIP() << "arduino-builder is not installed";
    }

    void TearDown() override
    {
        if (m_lcd) {
            EXPECT_EQ(m_lcd->BusyViolations(), 0) << "the display got instructions while it was busy";
            EXPECT_EQ(m_lcd->RsChangesWithEnable(), 0) << "RS changed in the write that raised E";
        }
    }

    /// A fresh board holding the program, not yet running; false, with the
    /// reason as a test failure, when there is no program to hold.
    bool LoadFirmware(const SketchBuild::Firmware& firmware, Mcu mcu = Mcu::Atmega328p)
    {
        if (firmware.elf.empty()) {
            ADD_FAILURE() << firmware.problem;
            return false;
        }
        m_sim = std::make_unique<CAvrSim>();
        if (const std::string error = m_sim->Load(firmware.elf, mcu); !error.empty()) {
            ADD_FAILURE() << error;
            return false;
        }
        return true;
    }

    std::unique_ptr<CAvrSim> m_sim;
    CHd44780* m_lcd = nullptr;
};
