#pragma once

/// Every value the program keeps between runs, in QSettings("Tallowin",
/// "Menuloom") (on Windows the registry key Software\Tallowin\Menuloom),
/// one section per group. A missing value reads as its default.
namespace Settings {

/// "Settings"/"GenerateVSproj": generate a Visual Studio project too.
bool GenerateVSProject();
void SetGenerateVSProject(bool generate);

} // namespace Settings
