// Lines and boxes. They are drawn on the display only, in the current attribute.
#pragma once

#include "screen/crt_layer.h"

namespace kv {

// The line-drawing character that an ASCII placeholder stands for, or 0:
//   - and | single lines, = and " double lines, { } [ ] corners, $ + ` ~ tees.
char BoxChar(char placeholder);

void WriteBoxChar(CrtLayer& crt, char placeholder);

// A line that is not solid leaves the even columns blank.
void DrawHLine(CrtLayer& crt, int row, int first_column, int last_column, bool solid);

void DrawBox(CrtLayer& crt, int left, int right, int top, int bottom);

}  // namespace kv
