// Registration of the selection layer's script commands, one function per group.
#pragma once

namespace host::selection {

// select, ls, delete, duplicate.
void defineSelectCommands();
// move, rotate, scale, xform, pointPosition.
void defineTransformCommands();
// polyColorSet, polyColorPerVertex.
void defineColorCommands();
// file (-import and -exportSelected).
void defineFileCommand();
// softSelect.
void defineSoftSelectCommand();
// symmetricModelling.
void defineSymmetryCommand();
// getAttr, setAttr.
void defineAttributeCommands();
// objExists, listRelatives, polyEvaluate, exactWorldBoundingBox.
void defineQueryCommands();

}  // namespace host::selection
