// Compiles a shared precompiled header; holds no code.
