# Writes the WebAssembly of the core as a script that holds it in base64: a page opened from
# the disk may not fetch a file, but it runs a script. base64 is that of coreutils.
#   cmake -DWASM=kern.wasm -DZIEL=kern-wasm.js -P WasmEinbetten.cmake
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE base64 COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${ZIEL} "// The core in WebAssembly, made by the build from kern.wasm.\nvar brivanoKernWasm = \"${base64}\";\n")
