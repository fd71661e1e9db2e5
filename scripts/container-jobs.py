#!/usr/bin/env python3
"""Runs the hosted workflows' container jobs here, as a runner would; or
README's commands, as a newcomer to Debian 12 runs them.

    scripts/container-jobs.py CHROOT [JOB...]
    scripts/container-jobs.py --readme CHROOT

CHROOT is a Debian 12 system, made there when it is missing with
debootstrap --variant=minbase bookworm, as small as the debian:12 image;
/proc and /dev are mounted in it while the jobs run. For each job that has
a container: (all, or the JOBs named), the run: steps are taken from the YAML as they are written and
run in CHROOT as root, with bash -e as the runner's default shell, in a
workspace that belongs to another user (uid 1001, the runner's) and holds a
clone of this commit from the checkout step on, with nothing that checkout
leaves behind. GITHUB_WORKSPACE, HOME and GITHUB_REF_NAME (as it is set
here, or else the tag of HEAD) are set. Then every path that an upload step lists must be there.
The uses: steps other than checkout and upload are not simulated.

With --readme: README's install line for Debian 12, read from README.md,
run as root as README says (after apt-get update, which a fresh system has
done), the prompt answered yes; then, as a user of its own (not root), in a
clone of this commit in its home, with no LANG nor any LC_ variable (the C
locale, as a system installed without one has it): README's one-file
build, its test command, and its check of the one-file build.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import time

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUNNER_UID = 1001
WORKSPACE = "/__w/par_valeur/par_valeur"
HOME = "/github/home"
# The newcomer of --readme: the first user that Debian's installer makes.
NEWCOMER_UID = 1000
NEWCOMER = "learner"
PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
# README's commands, as it writes them: the program built alone, the test
# command, and the checker that it built against that program.
README_COMMANDS = ["g++ -o par_valeur main.cpp && ./par_valeur", "cmake --workflow --preset ci",
                   "build/ci/tests/par_valeur_tests --program=par_valeur"]
# What the jobs need mounted, /dev/pts too: mount's options, and where.
MOUNTS = [(["-t", "proc", "proc"], "proc"), (["--rbind", "/dev"], "dev")]


def tag_of_head():
    if os.environ.get("GITHUB_REF_NAME"):
        return os.environ["GITHUB_REF_NAME"]
    result = subprocess.run(["git", "-C", ROOT, "describe", "--tags", "--exact-match", "HEAD"],
                            capture_output=True, text=True)
    return result.stdout.strip() or "untagged"


def run_job(chroot, workflow, name, job):
    workspace = chroot + WORKSPACE
    shutil.rmtree(chroot + "/__w", ignore_errors=True)
    shutil.rmtree(chroot + "/github", ignore_errors=True)
    os.makedirs(workspace)
    os.makedirs(chroot + HOME)
    os.chown(workspace, RUNNER_UID, RUNNER_UID)
    env = {"PATH": PATH, "HOME": HOME, "CI": "true",
           "GITHUB_ACTIONS": "true", "GITHUB_WORKSPACE": WORKSPACE, "GITHUB_REF_NAME": tag_of_head(),
           "LANG": "C.UTF-8"}
    print(f"=== {workflow}: job {name}, GITHUB_REF_NAME={env['GITHUB_REF_NAME']}", flush=True)
    for number, step in enumerate(job["steps"], 1):
        label = step.get("name") or step.get("uses") or step["run"].splitlines()[0]
        start = time.time()
        if step.get("uses", "").startswith("actions/checkout@"):
            # A clone of this commit, owned by the runner's user as checkout leaves it.
            subprocess.run(["git", "clone", "--quiet", "--no-local", ROOT, workspace], check=True)
            subprocess.run(["chown", "-R", f"{RUNNER_UID}:{RUNNER_UID}", workspace], check=True)
            status = 0
        elif step.get("uses", "").startswith("actions/upload-artifact@"):
            paths = step["with"]["path"].split()
            missing = [p for p in paths if not glob.glob(os.path.join(workspace, p))]
            for path in paths:
                print(f"  {'MISSING' if path in missing else 'present'}  {path}")
            status = 1 if missing else 0
        elif "run" in step:
            status = subprocess.run(["chroot", chroot, "/usr/bin/env", "-i"] + [f"{k}={v}" for k, v in env.items()] +
                                    ["bash", "-e", "-c", f"cd {WORKSPACE} && {step['run']}"]).returncode
        else:
            print(f"  step {number} ({label}): not simulated")
            continue
        print(f"--- step {number} ({label}): status {status}, {time.time() - start:.0f} s", flush=True)
        if status != 0:
            return False
    return True


def readme_install_line():
    """The install line of README's table for Debian 12, without sudo."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as file:
        for line in file:
            if line.startswith("| Debian 12"):
                found = re.search(r"`(?:sudo )?(apt-get install [^`]+)`", line)
                if found:
                    return found.group(1)
    sys.exit("container-jobs.py: README.md has no install line for Debian 12")


def timed(label, command, **options):
    print(f"=== {label}", flush=True)
    start = time.time()
    status = subprocess.run(command, **options).returncode
    print(f"--- {label}: status {status}, {time.time() - start:.0f} s", flush=True)
    return status == 0


def run_readme(chroot):
    """README's install line as root, then its commands as a newcomer."""
    install = readme_install_line()
    root_env = ["/usr/bin/env", "-i", f"PATH={PATH}", "HOME=/root", "DEBIAN_FRONTEND=noninteractive"]
    if not timed("apt-get update", ["chroot", chroot] + root_env + ["apt-get", "update", "-qq"]):
        return False
    # The prompt that asks whether to go on, answered as a user does.
    if not timed(f"README's install line: {install}", ["chroot", chroot] + root_env + ["bash", "-e", "-c", install],
                 input=b"y\n"):
        return False
    home = f"/home/{NEWCOMER}"
    if subprocess.run(["chroot", chroot, "id", NEWCOMER], capture_output=True).returncode != 0:
        subprocess.run(["chroot", chroot, "useradd", "--create-home", "--uid", str(NEWCOMER_UID), "--shell",
                        "/bin/bash", NEWCOMER], check=True)
    clone = chroot + home + "/par_valeur"
    shutil.rmtree(clone, ignore_errors=True)
    subprocess.run(["git", "clone", "--quiet", "--no-local", ROOT, clone], check=True)
    subprocess.run(["chown", "-R", f"{NEWCOMER_UID}:{NEWCOMER_UID}", clone], check=True)
    # Nothing of this machine's environment: no LANG, no LC_ variable.
    env = ["/usr/bin/env", "-i", f"PATH={PATH}", f"HOME={home}", f"USER={NEWCOMER}", f"LOGNAME={NEWCOMER}",
           "SHELL=/bin/bash"]
    for command in README_COMMANDS:
        if not timed(f"README: {command}", ["chroot", f"--userspec={NEWCOMER_UID}:{NEWCOMER_UID}", chroot] + env +
                     ["bash", "-e", "-c", f"cd ~/par_valeur && {command}"]):
            return False
    return True


def prepare(chroot):
    """Makes the chroot if it is missing, and mounts /proc and /dev in it."""
    if not os.path.exists(os.path.join(chroot, "etc/debian_version")):
        print(f"=== making {chroot}: debootstrap --variant=minbase bookworm", flush=True)
        subprocess.run(["debootstrap", "--variant=minbase", "bookworm", chroot, "http://deb.debian.org/debian"],
                       check=True, stdout=subprocess.DEVNULL)
    shutil.copyfile("/etc/resolv.conf", os.path.join(chroot, "etc/resolv.conf"))
    for options, path in MOUNTS:
        subprocess.run(["mount", *options, os.path.join(chroot, path)], check=True)


def release(chroot):
    for _, path in reversed(MOUNTS):
        subprocess.run(["umount", "--recursive", "--lazy", os.path.join(chroot, path)])


def main():
    readme = sys.argv[1:2] == ["--readme"]
    arguments = sys.argv[2:] if readme else sys.argv[1:]
    if len(arguments) < 1 or (readme and len(arguments) > 1):
        sys.exit(__doc__)
    chroot = os.path.abspath(arguments[0])
    wanted = arguments[1:]
    prepare(chroot)
    try:
        if readme:
            failed = [] if run_readme(chroot) else ["README's commands"]
        else:
            failed = run_jobs(chroot, wanted)
    finally:
        release(chroot)
    passed = "=== README's commands passed" if readme else "=== every container job passed"
    print("=== failed: " + ", ".join(failed) if failed else passed)
    sys.exit(1 if failed else 0)


def run_jobs(chroot, wanted):
    failed = []
    for path in sorted(glob.glob(os.path.join(ROOT, ".github/workflows/*.yml"))):
        with open(path) as file:
            workflow = yaml.safe_load(file)
        for name, job in workflow["jobs"].items():
            if "container" in job and (not wanted or name in wanted):
                if not run_job(chroot, os.path.basename(path), name, job):
                    failed.append(name)
    return failed


if __name__ == "__main__":
    main()
