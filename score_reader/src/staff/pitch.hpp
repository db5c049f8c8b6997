#pragma once
// The staff's pitch functions are public: the bar fixer's patches use them.
#include "tolvarine/score_reader/staff/pitch.hpp"
