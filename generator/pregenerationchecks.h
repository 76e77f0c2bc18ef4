#pragma once

class CDesignGraph;
class IUserInterface;

/// Checks that a design can be turned into a working sketch: a display,
/// an input device (rotary encoder or push buttons), no two push buttons on
/// one pin or trigger, fields in screen lines that read as fields, and
/// names the sketch can take (see FindNameProblem). The first failure
/// is told to the user and the check stops there; a conflicting button
/// or screen becomes the only selection, highlighted on the next paint. Returns
/// whether every check passed.
bool RunPreGenerationChecks(CDesignGraph& design, IUserInterface& ui);
