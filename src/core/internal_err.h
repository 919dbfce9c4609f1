// internal_err.h - ending the program when a library structure is broken.
#pragma once

extern "C" [[noreturn]] void _internal_err(const char *function, int site);
