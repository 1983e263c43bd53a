# The build step that makes a checker directory's dictionaries with `lexivet-cli dict build`:
# its tables, language.json and the index files it writes beside them, all of them the step's
# outputs. The generators treat them differently (Unix Makefiles touches every output but the
# first once the step has run), which the index files must not mind: a test builds this step
# with both (tests/generators).
#
# lexivet_dictionary_command(OUTPUTS_VAR
#   PROGRAM lexivet-cli-target-or-path DIRECTORY dir [COMMONNESS]
#   ARGS dict-build-arguments... DEPENDS files... COMMENT text [JOB_POOL pool])
# COMMONNESS: the build writes commonness.db too. JOB_POOL: the Ninja pool the step runs in.
function(lexivet_dictionary_command outputs_var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMMONNESS" "PROGRAM;DIRECTORY;COMMENT;JOB_POOL" "ARGS;DEPENDS")
  set(dir ${arg_DIRECTORY})
  set(outputs ${dir}/words1.db ${dir}/words2.db ${dir}/language.json ${dir}/words1.db.keys
              ${dir}/words2.db.keys ${dir}/suggestions.bin)
  if(arg_COMMONNESS)
    list(APPEND outputs ${dir}/commonness.db)
  endif()
  set(pool)
  if(arg_JOB_POOL)
    set(pool JOB_POOL ${arg_JOB_POOL})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${arg_PROGRAM} dict build ${arg_ARGS} --out ${dir}
    DEPENDS ${arg_PROGRAM} ${arg_DEPENDS}
    COMMENT "${arg_COMMENT}"
    ${pool}
    VERBATIM)
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()
