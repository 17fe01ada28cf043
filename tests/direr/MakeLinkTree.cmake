# Run natively before direr_tests: Wine cannot make symbolic links, so the link that the tree removal
# must not follow is made here. ROOT/tree/link points at the folder ROOT/outside; the program fills
# both folders and checks what survives. No link to a file is made: under Wine 8 every way of deleting
# one (remove, DeleteFileA, delete-on-close with FILE_FLAG_OPEN_REPARSE_POINT) deletes the file it
# points at, and the search shows it as a plain file.
if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/tree)
file(CREATE_LINK ../outside ${ROOT}/tree/link SYMBOLIC)
