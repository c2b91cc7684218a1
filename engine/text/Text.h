#pragma once
// The text facility in one include.
#include "engine/text/Base64.h"
#include "engine/text/Case.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/Regex.h"
#include "engine/text/SpanFormat.h"
#include "engine/text/Utf8.h"
