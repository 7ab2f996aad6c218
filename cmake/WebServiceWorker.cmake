# Writes the service worker with a version taken from the program and its content, so the
# cached copy is replaced exactly when either changes.
file(SHA256 ${WASM} wasm_hash)
file(SHA256 ${DATA} data_hash)
string(SHA256 version "${wasm_hash}${data_hash}")
string(SUBSTRING ${version} 0 16 BH_WEB_VERSION)
configure_file(${IN} ${OUT} @ONLY)
